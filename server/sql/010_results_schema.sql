-- Results data: colleges, departments, enrolment years, students, curricula and
-- published results. Everything lives in the private schema "tallyra", which no
-- API role can see; clients reach it only through the functions in "public".

do $$
begin
  if not exists (select 1 from pg_roles where rolname = 'tallyra_owner') then
    -- Owns the data and the SECURITY DEFINER functions; nobody logs in as it.
    create role tallyra_owner nologin noinherit;
  end if;
  -- The migrating user must be able to hand objects over to the owner role.
  if not exists (select 1 from pg_roles where rolname = current_user and rolsuper) then
    execute format('grant tallyra_owner to %I', current_user);
  end if;
end
$$;

create schema tallyra authorization tallyra_owner;
revoke all on schema tallyra from public;

set role tallyra_owner;

-- S..E pass, F fail, Ab absent (not attempted), MP malpractice, DT detained.
create type tallyra.grade as enum ('S', 'A', 'B', 'C', 'D', 'E', 'F', 'Ab', 'MP', 'DT');

-- How one student did in one semester (or overall); ordered by precedence.
create type tallyra.outcome as enum ('pass', 'fail', 'not_attempted', 'malpractice', 'detained');

create table tallyra.college (
  code text primary key check (code ~ '^[1-9][0-9]{3}$'),
  name text unique check (name <> '')              -- null: name not on record yet
);

create table tallyra.department (
  branch    text primary key check (branch ~ '^[0-9]{3}$'),
  name      text not null unique check (name <> ''),  -- short name shown everywhere, e.g. CSE
  full_name text not null
);

create table tallyra.batch (
  year smallint primary key check (year between 2000 and 2099)
);

create table tallyra.student (
  id      integer generated always as identity primary key,
  htno    text not null unique check (htno ~ '^[0-9]{12}$'),
  college text not null references tallyra.college,
  year    smallint not null references tallyra.batch,
  branch  text not null references tallyra.department,
  roll    smallint not null check (roll between 1 and 999),
  name    text not null,
  gender  text not null check (gender in ('MALE', 'FEMALE')),
  check (htno = college || lpad((year - 2000)::text, 2, '0') || branch || lpad(roll::text, 3, '0'))
);
create index on tallyra.student (year, college, branch);

-- Curriculum of one branch for one enrolment year.
create table tallyra.subject (
  id            integer generated always as identity primary key,
  year          smallint not null references tallyra.batch,
  branch        text not null references tallyra.department,
  semester      smallint not null check (semester between 1 and 8),
  subcode       text not null check (subcode ~ '^[A-Za-z0-9-]{1,12}$'),
  name          text not null check (name <> ''),
  credits       numeric(3,1) not null check (credits > 0),
  display_order smallint not null,
  unique (year, branch, semester, subcode),
  unique (year, branch, semester, name)
);

-- One examination = the regular semester examination of one enrolment year.
-- Its results are imported (and re-imported) as a whole.
create table tallyra.exam (
  id          smallint generated always as identity primary key,
  year        smallint not null references tallyra.batch,
  semester    smallint not null check (semester between 1 and 8),
  imported_at timestamptz not null default now(),
  row_count   integer not null default 0,
  unique (year, semester)
);

-- One partition per exam, so a re-import replaces exactly one exam's rows.
create table tallyra.result (
  exam_id    smallint not null,
  student_id integer not null,
  subject_id integer not null,
  grade      tallyra.grade not null,
  primary key (student_id, subject_id, exam_id)
) partition by list (exam_id);

create function tallyra.grade_points(g tallyra.grade) returns numeric
language sql immutable parallel safe as $$
  select case g when 'S' then 10 when 'A' then 9 when 'B' then 8 when 'C' then 7
                when 'D' then 6 when 'E' then 5 when 'F' then 0 when 'Ab' then 0 end
$$;

create function tallyra.grade_outcome(g tallyra.grade) returns tallyra.outcome
language sql immutable parallel safe as $$
  select case when g <= 'E' then 'pass'
              when g = 'F' then 'fail'
              when g = 'Ab' then 'not_attempted'
              when g = 'MP' then 'malpractice'
              else 'detained' end::tallyra.outcome
$$;

reset role;
