-- Derived tables: everything the procedures read, built from the raw results by a
-- publication, so no call aggregates raw results. Scope columns use '' for "all":
-- college '' = whole university, branch '' = all departments.
--
-- Publication without downtime. The derived rows of one enrolment year form a
-- slice. A publication builds new slices of the years it touches beside the live
-- ones, in fresh partitions no reader looks at, then switches to them in one short
-- transaction that repoints live_slice. Readers go through the views named after
-- the tables, which show the live slices of their snapshot: every call reads the
-- old or the new results whole, and no reader ever waits for the publication (it
-- takes no lock a reader's conflicts with). A retired slice is dropped once no
-- snapshot that could still name it is left, under a lock that keeps readers off
-- its parent for that moment (retire_slices).
--
-- Each <table>_slices is partitioned by year (partition <table>_y<year>), then by
-- slice (leaf <table>_s<slice>), so a reader of one year touches one partition.

set role tallyra_owner;

create table tallyra.slice (
  id       integer generated always as identity primary key,
  year     smallint not null,
  built_at timestamptz not null default now()
);

-- The slice the readers of each year see.
create table tallyra.live_slice (
  year  smallint primary key,
  slice integer not null
);

-- One row per publication, with the id of the transaction that switched to it.
create table tallyra.publication (
  generation   integer generated always as identity primary key,
  published_at timestamptz not null default now(),
  years        smallint[] not null,
  switched_by  xid8 not null default pg_current_xact_id()
);

-- Years whose raw data changed since their live slice was built (the imports note
-- them); the next publication rebuilds exactly these.
create table tallyra.stale_year (
  year smallint primary key
);

-- Moves on with every publication, in its switch: the answers of the procedures
-- that read only results data (marked in 090) change with nothing else, so the
-- gateway makes their validators (ETags) from it. A results import changes no
-- answer until it is published and leaves it alone; an import of names, students
-- or curricula, which those procedures read as they are, moves it when it
-- changes a row.
create table tallyra.answers_version (
  only_row boolean primary key default true check (only_row),
  version  bigint not null
);
insert into tallyra.answers_version (version) values (1);

-- Imports and publications take turns. One that finds the other running stops at
-- once instead of waiting, so this lock can take part in no deadlock.
create function tallyra.publication_lock_key() returns bigint
language sql immutable as $$ select 7362518841 $$;

create function tallyra.claim_publication_lock(session_long boolean default false) returns void
language plpgsql as $$
begin
  if not (case when session_long then pg_try_advisory_lock(tallyra.publication_lock_key())
               else pg_try_advisory_xact_lock(tallyra.publication_lock_key()) end) then
    raise exception 'a publication or an import is running; try again when it has finished';
  end if;
end
$$;

create function tallyra.mark_stale(years smallint[]) returns void
language sql as $$
  insert into tallyra.stale_year (year) select distinct y from unnest(years) y where y is not null
  on conflict do nothing;
$$;

create function tallyra.move_answers_version() returns void
language sql as $$
  update tallyra.answers_version set version = version + 1;
$$;

-- One row per student and published semester (sem 1..8), plus sem 0 for the
-- overall standing of every student with at least one result.
create table tallyra.standing_slices (
  slice          integer not null,
  student_id     integer not null,
  sem            smallint not null check (sem between 0 and 8),
  year           smallint not null,
  college        text not null,
  branch         text not null,
  htno           text not null,
  -- As the student lists show them, so a list is built from these rows alone.
  name           text not null,
  college_name   text not null,           -- the college's name, or its code when it has none
  department_name text not null,
  gpa            numeric(4,2),            -- SGPA (sem 1..8) or CGPA (sem 0); null when withheld / not passed
  total_credits  numeric(5,1) not null,
  credits_earned numeric(5,1) not null,
  backlogs       smallint not null,
  outcome        tallyra.outcome not null,
  status         text not null,           -- the outcome as shown: Passed, Failed, Absent, Malpractice, Detained
  gpa_rank_y     integer, gpa_rank_yc integer, gpa_rank_yd integer, gpa_rank_ycd integer,
  backlog_rank_y integer, backlog_rank_yc integer, backlog_rank_yd integer, backlog_rank_ycd integer,
  -- The semester's subjects and grades in curriculum order (empty for sem 0), so a
  -- student record never touches the raw results.
  subjects       integer[] not null,
  grades         tallyra.grade[] not null
) partition by list (year);

-- The student lists of a whole year and of a department across the university,
-- ready to send: the largest answers there are (thousands to tens of thousands of
-- students), so they are rendered once per publication.
create table tallyra.ranking_list_slices (
  slice    integer not null,
  year     smallint not null,
  sem      smallint not null,
  branch   text not null,      -- '' = the whole year
  passed   boolean not null,   -- true: passed, by GPA rank; false: with backlogs, by backlog rank
  response json not null       -- the whole answer of studentranking_py / _pyd
) partition by list (year);
do $$
begin
  alter table tallyra.ranking_list_slices alter column response set compression lz4;  -- faster to read back
exception when feature_not_supported then
  null;  -- a server built without lz4 keeps the default
end
$$;

-- Per-student facts of the record that do not depend on the semester.
create table tallyra.student_summary_slices (
  slice              integer not null,
  student_id         integer not null,
  year               smallint not null,
  active_year        smallint not null,
  active_sem         smallint not null,
  performance        text not null,       -- Passed, Failed, Detained, or Awaited (nothing published yet)
  total_students_y   integer not null,
  total_students_yc  integer not null,
  total_students_yd  integer not null,
  total_students_ycd integer not null
) partition by list (year);

-- Head counts of every scope (year × college or '' × branch or ''), for demographics.
create table tallyra.group_size_slices (
  slice    integer not null,
  year     smallint not null,
  college  text not null,
  branch   text not null,
  enrolled integer not null,
  male     integer not null,
  female   integer not null
) partition by list (year);

-- Outcome counts and distributions of every scope and sem (0 = overall).
create table tallyra.group_result_slices (
  slice         integer not null,
  year          smallint not null,
  sem           smallint not null,
  college       text not null,
  branch        text not null,
  appeared      integer not null,
  pass          integer not null,
  fail          integer not null,
  not_attempted integer not null,
  malpractice   integer not null,
  detained      integer not null,
  gpa_buckets   integer[] not null,   -- passed students with gpa in [9,10], [8,9), [7,8), [6,7), [5,6)
  backlog_buckets integer[] not null  -- failed students with 1..10 backlogs, then more than 10
) partition by list (year);

-- Grade counts per subject name in every scope of one year and semester.
create table tallyra.subject_stats_slices (
  slice         integer not null,
  year          smallint not null,
  semester      smallint not null,
  college       text not null,
  branch        text not null,
  subject_name  text not null,
  appeared      integer not null,
  pass          integer not null,
  fail          integer not null,
  not_attempted integer not null,
  malpractice   integer not null,
  detained      integer not null,
  grades        integer[] not null,   -- S, A, B, C, D, E, F, Ab, other
  -- Rows of the whole university (college ''): how the colleges compare in this
  -- subject, best pass percentage first; the largest part of subject analytics.
  college_ranking json
) partition by list (year);

-- The statistics object shown with each subject of a student record.
create table tallyra.subject_detail_slices (
  slice      integer not null,
  subject_id integer not null,
  year       smallint not null,
  stats      json not null
) partition by list (year);

-- Every derived table, in the one order in which a publication locks them.
create function tallyra.derived_tables() returns text[]
language sql immutable as $$
  select array['standing', 'student_summary', 'group_size', 'group_result', 'subject_stats', 'subject_detail',
               'ranking_list']
$$;

-- What the readers see: the live slices of their snapshot. The live list is read
-- once per query (an init plan), then each row is one comparison.
do $$
declare
  t text;
begin
  foreach t in array tallyra.derived_tables() loop
    execute format('create view tallyra.%I as select * from tallyra.%I
                    where slice = any (array(select l.slice from tallyra.live_slice l))', t, t || '_slices');
  end loop;
end
$$;

-- The keys and indexes of each leaf, built after it is loaded, which is far
-- quicker than maintaining them row by row for millions of rows.
create function tallyra.slice_indexes(out tbl text, out is_unique boolean, out definition text)
returns setof record
language sql immutable as $$
  values
    ('standing', true, $i$(student_id, sem)$i$),
    ('standing', false, $i$(year, sem, college, branch)$i$),
    ('standing', false, $i$(year, sem, gpa_rank_y, htno) where outcome = 'pass'$i$),
    ('standing', false, $i$(year, sem, college, gpa_rank_yc, htno) where outcome = 'pass'$i$),
    ('standing', false, $i$(year, sem, branch, gpa_rank_yd, htno) where outcome = 'pass'$i$),
    ('standing', false, $i$(year, sem, college, branch, gpa_rank_ycd, htno) where outcome = 'pass'$i$),
    ('standing', false, $i$(year, sem, backlog_rank_y, htno) where backlogs > 0$i$),
    ('standing', false, $i$(year, sem, college, backlog_rank_yc, htno) where backlogs > 0$i$),
    ('standing', false, $i$(year, sem, branch, backlog_rank_yd, htno) where backlogs > 0$i$),
    ('standing', false, $i$(year, sem, college, branch, backlog_rank_ycd, htno) where backlogs > 0$i$),
    ('student_summary', true, $i$(student_id)$i$),
    ('group_size', true, $i$(year, college, branch)$i$),
    ('group_result', true, $i$(year, sem, college, branch)$i$),
    ('subject_stats', true, $i$(year, semester, college, branch, subject_name)$i$),
    ('subject_stats', false, $i$(year, semester, subject_name, branch, college)$i$),
    ('subject_stats', false, $i$(year, semester, subject_name, college, branch)$i$),
    ('subject_detail', true, $i$(subject_id)$i$),
    ('ranking_list', true, $i$(year, sem, branch, passed)$i$)
$$;

-- Empty leaves of a new slice, attached beside the live ones. Attaching takes
-- only SHARE UPDATE EXCLUSIVE on the parents, which no reader's lock conflicts with.
create function tallyra.create_slice_tables(p_slice integer, p_year smallint) returns void
language plpgsql set search_path = pg_catalog, tallyra, pg_temp as $$
declare
  t text;
  per_year text;
  leaf text;
begin
  foreach t in array derived_tables() loop
    per_year := t || '_y' || p_year;
    leaf := t || '_s' || p_slice;
    if to_regclass('tallyra.' || per_year) is null then
      execute format('create table tallyra.%I (like tallyra.%I including all) partition by list (slice)',
                     per_year, t || '_slices');
      execute format('alter table tallyra.%I attach partition tallyra.%I for values in (%s)',
                     t || '_slices', per_year, p_year);
    end if;
    execute format('create table tallyra.%I (like tallyra.%I including all)', leaf, t || '_slices');
    execute format('alter table tallyra.%I enable row level security', leaf);
    execute format('alter table tallyra.%I attach partition tallyra.%I for values in (%s)', per_year, leaf, p_slice);
  end loop;
end
$$;

create function tallyra.index_slice_table(p_table text, p_slice integer) returns void
language plpgsql set search_path = pg_catalog, tallyra, pg_temp as $$
declare
  i record;
begin
  for i in select * from slice_indexes() where tbl = p_table loop
    execute format('create %s index on tallyra.%I %s', case when i.is_unique then 'unique' else '' end,
                   p_table || '_s' || p_slice, i.definition);
  end loop;
  execute format('analyze tallyra.%I', p_table || '_s' || p_slice);
end
$$;

-- Fewer results than this and a subject's statistics are not published: they
-- would disclose individual grades.
create function tallyra.min_stats_group() returns integer
language sql immutable as $$ select 5 $$;

create function tallyra.pct(part bigint, whole bigint) returns numeric
language sql immutable parallel safe as $$
  select case when whole > 0 then round(part * 100.0 / whole, 2) else 0 end
$$;

create function tallyra.college_label(code text, name text) returns text
language sql immutable parallel safe as $$ select coalesce(name, code) $$;

create function tallyra.gpa_distribution_json(grades integer[], appeared integer) returns json
language sql immutable parallel safe as $$
  select json_build_object(
    'S_percentage',  tallyra.pct(grades[1], appeared),
    'A_percentage',  tallyra.pct(grades[2], appeared),
    'B_percentage',  tallyra.pct(grades[3], appeared),
    'C_percentage',  tallyra.pct(grades[4], appeared),
    'D_percentage',  tallyra.pct(grades[5], appeared),
    'E_percentage',  tallyra.pct(grades[6], appeared),
    'F_percentage',  tallyra.pct(grades[7], appeared),
    'Ab_percentage', tallyra.pct(grades[8], appeared),
    'Unknown_percentage', tallyra.pct(grades[9], appeared))
$$;

-- One student of a student ranking, with the ranks of the list's scope. An object
-- built from column values, so a list is aggregated without any text to parse.
-- Stable like json_build_object, so that it is inlined into the query that uses it.
create function tallyra.student_list_row(htno text, name text, college_name text, department_name text,
                                         gpa numeric, backlogs smallint, status text, gpa_rank integer,
                                         backlog_rank integer) returns json
language sql stable parallel safe as $$
  select json_build_object('Htno', htno, 'Name', name, 'college_name', college_name,
                           'department_name', department_name, 'gpa', gpa::text, 'backlogs', backlogs::text,
                           'sem_status', status, 'gparank', gpa_rank::text, 'backlogsrank', backlog_rank::text)
$$;

-- Builds new slices of the given years (by default those with changed raw data, and
-- any without a slice yet) beside the live ones and returns their ids; readers
-- see nothing of them until switch_slices. A failure rolls the whole build back.
create function tallyra.build_slices(p_years smallint[] default null) returns integer[]
language plpgsql
set search_path = pg_catalog, tallyra, pg_temp
set work_mem = '256MB'   -- the ranking sorts over a whole university stay in memory
as $$
declare
  bad smallint;
  built record;
  v_slice integer;
  t text;
begin
  perform claim_publication_lock();
  select y into bad from unnest(p_years) y where not exists (select 1 from batch where year = y) limit 1;
  if found then
    raise exception 'no students are enrolled in %', bad;
  end if;

  create temp table building (year smallint primary key, slice integer) on commit drop;
  insert into building (year)
  select year from batch
  where case when cardinality(p_years) > 0 then year = any(p_years)
             else year in (select year from stale_year) or year not in (select year from live_slice) end;
  for built in select year from building order by year loop
    insert into slice (year) values (built.year) returning id into v_slice;
    update building set slice = v_slice where year = built.year;
    perform create_slice_tables(v_slice, built.year);
  end loop;
  analyze building;

  -- Semester standings from the raw results, then the overall standing (sem 0).
  create temp table standing_new on commit drop as
  select st.id as student_id, agg.semester as sem, st.year, st.college, st.branch, st.htno,
         case when agg.outcome in ('pass', 'fail', 'not_attempted') then agg.gpa end as gpa,
         agg.total_credits, agg.credits_earned, agg.backlogs::smallint as backlogs, agg.outcome,
         case agg.outcome when 'pass' then 'Passed' when 'fail' then 'Failed'
              when 'not_attempted' then 'Absent' when 'malpractice' then 'Malpractice'
              else 'Detained' end as status,
         agg.points, agg.subjects, agg.grades
  from (
    select r.student_id, s.semester,
           round(sum(s.credits * grade_points(r.grade)) / sum(s.credits), 2) as gpa,
           sum(s.credits) as total_credits,
           coalesce(sum(s.credits) filter (where r.grade <= 'E'), 0) as credits_earned,
           count(*) filter (where r.grade in ('F', 'Ab', 'MP')) as backlogs,
           case when bool_or(r.grade = 'DT') then 'detained'
                when bool_or(r.grade = 'MP') then 'malpractice'
                when bool_and(r.grade = 'Ab') then 'not_attempted'
                when bool_or(r.grade in ('F', 'Ab')) then 'fail'
                else 'pass' end::outcome as outcome,
           sum(s.credits * grade_points(r.grade)) as points,
           array_agg(r.subject_id order by s.display_order, s.subcode) as subjects,
           array_agg(r.grade order by s.display_order, s.subcode) as grades
    from result r
    join subject s on s.id = r.subject_id
    where s.year in (select year from building)
    group by r.student_id, s.semester
  ) agg
  join student st on st.id = agg.student_id;

  -- CGPA is given only to students who passed every subject so far.
  insert into standing_new
  select o.student_id, 0, o.year, o.college, o.branch, o.htno,
         case when o.outcome = 'pass' then round(o.points / o.total_credits, 2) end,
         o.total_credits, o.credits_earned, o.backlogs, o.outcome,
         case o.outcome when 'pass' then 'Passed' when 'detained' then 'Detained' else 'Failed' end,
         o.points, '{}'::integer[], '{}'::grade[]
  from (
    select a.*,
           case when a.backlogs = 0 and a.any_detained then 'detained'
                when a.backlogs = 0 then 'pass'
                when a.any_malpractice then 'malpractice'
                when a.all_absent then 'not_attempted'
                else 'fail' end::outcome as outcome
    from (
      select student_id, year, college, branch, htno,
             sum(total_credits) as total_credits,
             sum(credits_earned) as credits_earned,
             sum(backlogs)::smallint as backlogs,
             sum(points) as points,
             bool_or(outcome = 'detained') as any_detained,
             bool_or(outcome = 'malpractice') as any_malpractice,
             bool_and(outcome = 'not_attempted') as all_absent
      from standing_new
      group by student_id, year, college, branch, htno
    ) a
  ) o;

  analyze standing_new;

  -- Ranks: by GPA among those who passed (ties share a rank: 1, 2, 2, 4), and by
  -- backlogs, fewest first, among those with backlogs. Sorted on narrow rows.
  create temp table standing_ranks on commit drop as
  select student_id, sem,
         case when p then rank() over (partition by year, sem, p order by gpa desc) end as gy,
         case when p then rank() over (partition by year, sem, college, p order by gpa desc) end as gyc,
         case when p then rank() over (partition by year, sem, branch, p order by gpa desc) end as gyd,
         case when p then rank() over (partition by year, sem, college, branch, p order by gpa desc) end as gycd,
         case when f then rank() over (partition by year, sem, f order by backlogs) end as by,
         case when f then rank() over (partition by year, sem, college, f order by backlogs) end as byc,
         case when f then rank() over (partition by year, sem, branch, f order by backlogs) end as byd,
         case when f then rank() over (partition by year, sem, college, branch, f order by backlogs) end as bycd
  from (select student_id, sem, year, college, branch, gpa, backlogs,
               outcome = 'pass' as p, backlogs > 0 as f
        from standing_new) n;
  analyze standing_ranks;

  insert into standing_slices
  select b.slice, sn.student_id, sn.sem, sn.year, sn.college, sn.branch, sn.htno,
         st.name, college_label(c.code, c.name), d.name,
         sn.gpa, sn.total_credits, sn.credits_earned, sn.backlogs, sn.outcome, sn.status,
         r.gy, r.gyc, r.gyd, r.gycd, r.by, r.byc, r.byd, r.bycd,
         sn.subjects, sn.grades
  from standing_new sn
  join building b on b.year = sn.year
  join standing_ranks r on r.student_id = sn.student_id and r.sem = sn.sem
  join student st on st.id = sn.student_id
  join college c on c.code = sn.college
  join department d on d.branch = sn.branch
  order by sn.year, sn.sem, sn.college, sn.branch;
  for built in select slice from building loop
    perform index_slice_table('standing', built.slice);
  end loop;

  insert into group_size_slices (slice, year, college, branch, enrolled, male, female)
  select b.slice, g.year, g.college, g.branch, g.enrolled, g.male, g.female
  from (select year, coalesce(college, '') as college, coalesce(branch, '') as branch, count(*) as enrolled,
               count(*) filter (where gender = 'MALE') as male, count(*) filter (where gender = 'FEMALE') as female
        from student
        where year in (select year from building)
        group by grouping sets ((year), (year, college), (year, branch), (year, college, branch))) g
  join building b on b.year = g.year;

  insert into student_summary_slices (slice, student_id, year, active_year, active_sem, performance,
                                      total_students_y, total_students_yc, total_students_yd, total_students_ycd)
  select b.slice, st.id, st.year, (a.active_sem + 1) / 2, a.active_sem, coalesce(o.status, 'Awaited'),
         gy.enrolled, gyc.enrolled, gyd.enrolled, gycd.enrolled
  from student st
  join building b on b.year = st.year
  join (select b.year, least(count(e.id) + 1, 8)::smallint as active_sem
        from building b left join exam e on e.year = b.year group by b.year) a on a.year = st.year
  left join standing_slices o on o.slice = b.slice and o.student_id = st.id and o.sem = 0
  join group_size_slices gy   on gy.slice = b.slice and (gy.year, gy.college, gy.branch) = (st.year, '', '')
  join group_size_slices gyc  on gyc.slice = b.slice and (gyc.year, gyc.college, gyc.branch) = (st.year, st.college, '')
  join group_size_slices gyd  on gyd.slice = b.slice and (gyd.year, gyd.college, gyd.branch) = (st.year, '', st.branch)
  join group_size_slices gycd on gycd.slice = b.slice
                             and (gycd.year, gycd.college, gycd.branch) = (st.year, st.college, st.branch);

  insert into group_result_slices (slice, year, sem, college, branch, appeared, pass, fail, not_attempted,
                                   malpractice, detained, gpa_buckets, backlog_buckets)
  select b.slice, g.*
  from (
    select year, sem, coalesce(college, '') as college, coalesce(branch, '') as branch, count(*) as appeared,
           count(*) filter (where outcome = 'pass') as pass,
           count(*) filter (where outcome = 'fail') as fail,
           count(*) filter (where outcome = 'not_attempted') as not_attempted,
           count(*) filter (where outcome = 'malpractice') as malpractice,
           count(*) filter (where outcome = 'detained') as detained,
           array[count(*) filter (where outcome = 'pass' and gpa >= 9),
                 count(*) filter (where outcome = 'pass' and gpa >= 8 and gpa < 9),
                 count(*) filter (where outcome = 'pass' and gpa >= 7 and gpa < 8),
                 count(*) filter (where outcome = 'pass' and gpa >= 6 and gpa < 7),
                 count(*) filter (where outcome = 'pass' and gpa < 6)]::integer[] as gpa_buckets,
           array[count(*) filter (where outcome = 'fail' and backlogs = 1),
                 count(*) filter (where outcome = 'fail' and backlogs = 2),
                 count(*) filter (where outcome = 'fail' and backlogs = 3),
                 count(*) filter (where outcome = 'fail' and backlogs = 4),
                 count(*) filter (where outcome = 'fail' and backlogs = 5),
                 count(*) filter (where outcome = 'fail' and backlogs = 6),
                 count(*) filter (where outcome = 'fail' and backlogs = 7),
                 count(*) filter (where outcome = 'fail' and backlogs = 8),
                 count(*) filter (where outcome = 'fail' and backlogs = 9),
                 count(*) filter (where outcome = 'fail' and backlogs = 10),
                 count(*) filter (where outcome = 'fail' and backlogs > 10)]::integer[] as backlog_buckets
    from standing_new
    group by grouping sets ((year, sem), (year, sem, college), (year, sem, branch), (year, sem, college, branch))
  ) g
  join building b on b.year = g.year;

  -- Student rankings of whole years and of departments across the university
  -- (needs group_result), each object built once. In the lists: those who passed,
  -- by GPA rank, and those with backlogs, by backlog rank.
  insert into ranking_list_slices (slice, year, sem, branch, passed, response)
  with lists as not materialized (
    select s.*, true as passed from standing_slices s
    where s.slice in (select slice from building) and s.outcome = 'pass'
    union all
    select s.*, false from standing_slices s
    where s.slice in (select slice from building) and s.backlogs > 0
  )
  select l.slice, l.year, l.sem, l.branch, l.passed, ranking_response(l.students, g, l.sem)
  from (
    select t.slice, t.year, t.sem, '' as branch, t.passed,
           json_agg(student_list_row(t.htno, t.name, t.college_name, t.department_name, t.gpa, t.backlogs,
                                     t.status, t.gpa_rank_y, t.backlog_rank_y)
                    order by case when t.passed then t.gpa_rank_y else t.backlog_rank_y end, t.htno) as students
    from lists t
    group by t.slice, t.year, t.sem, t.passed
    union all
    select t.slice, t.year, t.sem, t.branch, t.passed,
           json_agg(student_list_row(t.htno, t.name, t.college_name, t.department_name, t.gpa, t.backlogs,
                                     t.status, t.gpa_rank_yd, t.backlog_rank_yd)
                    order by case when t.passed then t.gpa_rank_yd else t.backlog_rank_yd end, t.htno)
    from lists t
    group by t.slice, t.year, t.sem, t.branch, t.passed
  ) l
  join group_result_slices g on g.slice = l.slice
                            and (g.year, g.sem, g.college, g.branch) = (l.year, l.sem, '', l.branch);

  -- Grade counts per college and subject: one pass over the raw results; every
  -- scope is then summed from these few hundred thousand rows.
  create temp table class_grades on commit drop as
  select st.college, r.subject_id, r.grade, count(*)::integer as n
  from result r join student st on st.id = r.student_id
  where st.year in (select year from building)
  group by st.college, r.subject_id, r.grade;

  insert into subject_stats_slices (slice, year, semester, college, branch, subject_name, appeared, pass, fail,
                                    not_attempted, malpractice, detained, grades)
  select b.slice, x.*
  from (
    select s.year, s.semester, coalesce(g.college, '') as college, coalesce(s.branch, '') as branch, s.name,
           sum(g.n) as appeared,
           coalesce(sum(g.n) filter (where g.grade <= 'E'), 0) as pass,
           coalesce(sum(g.n) filter (where g.grade = 'F'), 0) as fail,
           coalesce(sum(g.n) filter (where g.grade = 'Ab'), 0) as not_attempted,
           coalesce(sum(g.n) filter (where g.grade = 'MP'), 0) as malpractice,
           coalesce(sum(g.n) filter (where g.grade = 'DT'), 0) as detained,
           array[coalesce(sum(g.n) filter (where g.grade = 'S'), 0), coalesce(sum(g.n) filter (where g.grade = 'A'), 0),
                 coalesce(sum(g.n) filter (where g.grade = 'B'), 0), coalesce(sum(g.n) filter (where g.grade = 'C'), 0),
                 coalesce(sum(g.n) filter (where g.grade = 'D'), 0), coalesce(sum(g.n) filter (where g.grade = 'E'), 0),
                 coalesce(sum(g.n) filter (where g.grade = 'F'), 0), coalesce(sum(g.n) filter (where g.grade = 'Ab'), 0),
                 coalesce(sum(g.n) filter (where g.grade > 'Ab'), 0)]::integer[] as grades
    from class_grades g
    join subject s on s.id = g.subject_id
    group by grouping sets ((s.year, s.semester, s.name), (s.year, s.semester, g.college, s.name),
                            (s.year, s.semester, s.branch, s.name),
                            (s.year, s.semester, g.college, s.branch, s.name))
  ) x
  join building b on b.year = x.year;

  update subject_stats_slices ss set college_ranking = cr.ranking
  from (
    select x.slice, x.semester, x.branch, x.subject_name,
           json_agg(json_build_object('college', college_label(c.code, c.name),
                                      'pass_percentage', pct(x.pass, x.appeared),
                                      'total_appeared', x.appeared)
                    order by pct(x.pass, x.appeared) desc, college_label(c.code, c.name)) as ranking
    from subject_stats_slices x join college c on c.code = x.college
    where x.slice in (select slice from building)
    group by x.slice, x.semester, x.branch, x.subject_name
  ) cr
  where ss.slice = cr.slice and ss.college = '' and ss.semester = cr.semester and ss.branch = cr.branch
    and ss.subject_name = cr.subject_name;

  -- A subject is its name within one branch, so its university-wide statistics
  -- are the (year, semester, branch, name) row.
  insert into subject_detail_slices (slice, subject_id, year, stats)
  select ss.slice, s.id, s.year, json_build_object(
           'total_appeared', ss.appeared,
           'pass_count', ss.pass, 'fail_count', ss.fail,
           'not_attempted_count', ss.not_attempted, 'mal_count', ss.malpractice, 'det_count', ss.detained,
           'pass_percentage', pct(ss.pass, ss.appeared), 'fail_percentage', pct(ss.fail, ss.appeared),
           'not_attempted_percentage', pct(ss.not_attempted, ss.appeared),
           'mal_percentage', pct(ss.malpractice, ss.appeared), 'det_percentage', pct(ss.detained, ss.appeared),
           'gpa_distribution', gpa_distribution_json(ss.grades, ss.appeared))
  from subject s
  join building b on b.year = s.year
  join subject_stats_slices ss on ss.slice = b.slice
                              and (ss.year, ss.semester, ss.college, ss.branch, ss.subject_name)
                                = (s.year, s.semester, '', s.branch, s.name)
  where ss.appeared >= min_stats_group();

  for built in select slice from building loop
    foreach t in array derived_tables() loop
      if t <> 'standing' then
        perform index_slice_table(t, built.slice);
      end if;
    end loop;
  end loop;
  return array(select slice from building order by year);
end
$$;

-- The switch: the built slices go live in one short transaction, which touches
-- only live_slice (in year order) and the publication log. Returns the new
-- generation (null when nothing was built).
create function tallyra.switch_slices(p_slices integer[]) returns integer
language plpgsql set search_path = pg_catalog, tallyra, pg_temp as $$
declare
  v_years smallint[];
  v_generation integer;
begin
  perform claim_publication_lock();
  select array_agg(year order by year) into v_years from slice where id = any(p_slices);
  if v_years is null then
    return null;
  end if;
  insert into live_slice (year, slice)
  select year, id from slice where id = any(p_slices) order by year
  on conflict (year) do update set slice = excluded.slice;
  delete from stale_year where year = any(v_years);
  perform move_answers_version();
  insert into publication (years) values (v_years) returning generation into v_generation;
  return v_generation;
end
$$;

-- Waits until no other session holds a snapshot taken before the last switch: a
-- call whose snapshot still names the old slices may not have planned yet, so
-- they must not be dropped under it. Gives up (an error) after `patience`.
create function tallyra.wait_for_older_snapshots(patience interval) returns void
language plpgsql set search_path = pg_catalog, tallyra, pg_temp as $$
declare
  switched xid := xid((select switched_by from publication order by generation desc limit 1));
  deadline timestamptz := clock_timestamp() + patience;
begin
  if switched is null then
    return;
  end if;
  loop
    perform pg_stat_clear_snapshot();
    exit when not exists (select 1 from pg_stat_activity
                          where pid <> pg_backend_pid() and backend_xmin is not null
                            and age(backend_xmin) >= age(switched));
    if clock_timestamp() > deadline then
      raise exception 'readers still hold snapshots from before the publication';
    end if;
    perform pg_sleep(0.02);
  end loop;
end
$$;

-- Takes away the slices no reader can reach any more (CALL it outside a transaction
-- block): once no snapshot from before the last switch is left, each leaf is dropped
-- in a short transaction of its own. Dropping a partition takes ACCESS EXCLUSIVE on
-- its parent (the table's partition of that year), so it waits for the calls planned
-- over that parent to end, new calls wait behind it only while it drops, and every
-- call planned afterwards finds the parent without the leaf: no plan is ever made or
-- started over a partition that is going away. A drop that has waited 50 ms for the
-- readers steps aside and tries again, so no reader waits longer than that; after
-- `patience` it gives up (an error), and the next publication retires what is left.
-- Never DETACH ... CONCURRENTLY here: readers planning SQL functions over a parent
-- whose partition was half-detached got empty answers and crashed PostgreSQL 15
-- (tests/server/publication/detach-under-readers).
create procedure tallyra.retire_slices(patience interval default '1 minute')
language plpgsql as $$
declare
  deadline timestamptz := clock_timestamp() + patience;
  old integer;
  t text;
begin
  perform tallyra.wait_for_older_snapshots(patience);
  for old in select s.id from tallyra.slice s where s.id not in (select l.slice from tallyra.live_slice l)
             order by s.id loop
    foreach t in array tallyra.derived_tables() loop
      loop
        begin
          perform set_config('lock_timeout', '50ms', true);
          execute format('drop table if exists tallyra.%I', t || '_s' || old);
          exit;
        exception when lock_not_available then
          if clock_timestamp() > deadline then
            raise;
          end if;
        end;
        perform pg_sleep(0.05);  -- the readers queued behind the drop go first
      end loop;
      commit;
    end loop;
    delete from tallyra.slice where id = old;
    commit;
  end loop;
end
$$;

reset role;
