-- Derived tables: everything the procedures read, rebuilt from the raw results by
-- tallyra.rebuild_derived() after each import, so no call aggregates raw results.
-- Scope columns use '' for "all": college '' = whole university, branch '' = all departments.

set role tallyra_owner;

-- One row per student and published semester (sem 1..8), plus sem 0 for the
-- overall standing of every student with at least one result.
create table tallyra.standing (
  student_id     integer not null references tallyra.student on delete cascade,
  sem            smallint not null check (sem between 0 and 8),
  year           smallint not null,
  college        text not null,
  branch         text not null,
  htno           text not null,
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
  grades         tallyra.grade[] not null,
  -- The rank-independent part of this student's row in the student ranking, as
  -- JSON members ("Htno": …, …, "sem_status": …); the lists are concatenated from it.
  list_row       text not null,
  primary key (student_id, sem)
);
-- The secondary indexes of standing, kept here once: the rebuild drops them and
-- builds them again after loading, which is far quicker than maintaining them
-- row by row for millions of rows.
create function tallyra.standing_indexes(out name text, out definition text) returns setof record
language sql immutable as $$
  values
    ('standing_class', $i$(year, sem, college, branch)$i$),
    ('standing_pass_y', $i$(year, sem, gpa_rank_y, htno) where outcome = 'pass'$i$),
    ('standing_pass_yc', $i$(year, sem, college, gpa_rank_yc, htno) where outcome = 'pass'$i$),
    ('standing_pass_yd', $i$(year, sem, branch, gpa_rank_yd, htno) where outcome = 'pass'$i$),
    ('standing_pass_ycd', $i$(year, sem, college, branch, gpa_rank_ycd, htno) where outcome = 'pass'$i$),
    ('standing_fail_y', $i$(year, sem, backlog_rank_y, htno) where backlogs > 0$i$),
    ('standing_fail_yc', $i$(year, sem, college, backlog_rank_yc, htno) where backlogs > 0$i$),
    ('standing_fail_yd', $i$(year, sem, branch, backlog_rank_yd, htno) where backlogs > 0$i$),
    ('standing_fail_ycd', $i$(year, sem, college, branch, backlog_rank_ycd, htno) where backlogs > 0$i$)
$$;

create function tallyra.create_standing_indexes() returns void
language plpgsql as $$
declare
  i record;
begin
  for i in select * from tallyra.standing_indexes() loop
    execute format('create index if not exists %I on tallyra.standing %s', i.name, i.definition);
  end loop;
end
$$;

create function tallyra.drop_standing_indexes() returns void
language plpgsql as $$
declare
  i record;
begin
  for i in select * from tallyra.standing_indexes() loop
    execute format('drop index if exists tallyra.%I', i.name);
  end loop;
end
$$;

do $$ begin perform tallyra.create_standing_indexes(); end $$;

-- The whole-year student lists, ready to send: the largest answers there are
-- (tens of thousands of students), so they are rendered once per rebuild.
create table tallyra.ranking_list (
  year     smallint not null,
  sem      smallint not null,
  passed   boolean not null,   -- true: passed, by GPA rank; false: with backlogs, by backlog rank
  response json not null,    -- the whole answer of studentranking_py
  primary key (year, sem, passed)
);
do $$
begin
  alter table tallyra.ranking_list alter column response set compression lz4;  -- faster to read back
exception when feature_not_supported then
  null;  -- a server built without lz4 keeps the default
end
$$;

-- Per-student facts of the record that do not depend on the semester.
create table tallyra.student_summary (
  student_id         integer primary key references tallyra.student on delete cascade,
  active_year        smallint not null,
  active_sem         smallint not null,
  performance        text not null,       -- Passed, Failed, Detained, or Awaited (nothing published yet)
  total_students_y   integer not null,
  total_students_yc  integer not null,
  total_students_yd  integer not null,
  total_students_ycd integer not null
);

-- Head counts of every scope (year × college or '' × branch or ''), for demographics.
create table tallyra.group_size (
  year     smallint not null,
  college  text not null,
  branch   text not null,
  enrolled integer not null,
  male     integer not null,
  female   integer not null,
  primary key (year, college, branch)
);

-- Outcome counts and distributions of every scope and sem (0 = overall).
create table tallyra.group_result (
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
  backlog_buckets integer[] not null, -- failed students with 1..10 backlogs, then more than 10
  primary key (year, sem, college, branch)
);

-- Grade counts per subject name in every scope of one year and semester.
create table tallyra.subject_stats (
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
  college_ranking json,
  primary key (year, semester, college, branch, subject_name)
);
create index on tallyra.subject_stats (year, semester, subject_name, branch, college);
create index on tallyra.subject_stats (year, semester, subject_name, college, branch);

-- The statistics object shown with each subject of a student record.
create table tallyra.subject_detail (
  subject_id integer primary key references tallyra.subject on delete cascade,
  stats      json not null
);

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

create function tallyra.rebuild_derived() returns void
language plpgsql
set search_path = pg_catalog, tallyra, pg_temp
set work_mem = '256MB'   -- the ranking sorts over a whole university stay in memory
as $$
begin
  truncate standing, student_summary, group_size, group_result, subject_stats, subject_detail, ranking_list;
  perform drop_standing_indexes();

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

  insert into standing
  select sn.student_id, sn.sem, sn.year, sn.college, sn.branch, sn.htno, sn.gpa, sn.total_credits,
         sn.credits_earned, sn.backlogs, sn.outcome, sn.status,
         r.gy, r.gyc, r.gyd, r.gycd, r.by, r.byc, r.byd, r.bycd,
         sn.subjects, sn.grades,
         substr(j.j, 2, length(j.j) - 2)
  from standing_new sn
  join standing_ranks r on r.student_id = sn.student_id and r.sem = sn.sem
  join student st on st.id = sn.student_id
  join college c on c.code = sn.college
  join department d on d.branch = sn.branch
  cross join lateral (
    select json_build_object('Htno', sn.htno, 'Name', st.name, 'college_name', college_label(c.code, c.name),
                             'department_name', d.name, 'gpa', sn.gpa::text, 'backlogs', sn.backlogs::text,
                             'sem_status', sn.status)::text as j
  ) j
  order by sn.year, sn.sem, sn.college, sn.branch;
  perform create_standing_indexes();

  insert into group_size (year, college, branch, enrolled, male, female)
  select year, coalesce(college, ''), coalesce(branch, ''), count(*),
         count(*) filter (where gender = 'MALE'), count(*) filter (where gender = 'FEMALE')
  from student
  group by grouping sets ((year), (year, college), (year, branch), (year, college, branch));

  insert into student_summary (student_id, active_year, active_sem, performance,
                               total_students_y, total_students_yc, total_students_yd, total_students_ycd)
  select st.id, (a.active_sem + 1) / 2, a.active_sem, coalesce(o.status, 'Awaited'),
         gy.enrolled, gyc.enrolled, gyd.enrolled, gycd.enrolled
  from student st
  join (select b.year, least(count(e.id) + 1, 8)::smallint as active_sem
        from batch b left join exam e on e.year = b.year group by b.year) a on a.year = st.year
  left join standing o on o.student_id = st.id and o.sem = 0
  join group_size gy   on (gy.year, gy.college, gy.branch) = (st.year, '', '')
  join group_size gyc  on (gyc.year, gyc.college, gyc.branch) = (st.year, st.college, '')
  join group_size gyd  on (gyd.year, gyd.college, gyd.branch) = (st.year, '', st.branch)
  join group_size gycd on (gycd.year, gycd.college, gycd.branch) = (st.year, st.college, st.branch);

  insert into group_result (year, sem, college, branch, appeared, pass, fail, not_attempted,
                            malpractice, detained, gpa_buckets, backlog_buckets)
  select year, sem, coalesce(college, ''), coalesce(branch, ''), count(*),
         count(*) filter (where outcome = 'pass'),
         count(*) filter (where outcome = 'fail'),
         count(*) filter (where outcome = 'not_attempted'),
         count(*) filter (where outcome = 'malpractice'),
         count(*) filter (where outcome = 'detained'),
         array[count(*) filter (where outcome = 'pass' and gpa >= 9),
               count(*) filter (where outcome = 'pass' and gpa >= 8 and gpa < 9),
               count(*) filter (where outcome = 'pass' and gpa >= 7 and gpa < 8),
               count(*) filter (where outcome = 'pass' and gpa >= 6 and gpa < 7),
               count(*) filter (where outcome = 'pass' and gpa < 6)]::integer[],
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
               count(*) filter (where outcome = 'fail' and backlogs > 10)]::integer[]
  from standing
  group by grouping sets ((year, sem), (year, sem, college), (year, sem, branch), (year, sem, college, branch));

  -- Whole-year student rankings (needs group_result).
  insert into ranking_list (year, sem, passed, response)
  select year, sem, passed, ranking_response(('[' || string_agg(format('{%s, "gparank" : %s, "backlogsrank" : %s}', list_row,
                                   coalesce('"' || gpa_rank_y || '"', 'null'),
                                   coalesce('"' || backlog_rank_y || '"', 'null')), ', '
                            order by case when passed then gpa_rank_y else backlog_rank_y end, htno)
          || ']')::json, year, sem, '', '')
  from (select *, true as passed from standing where outcome = 'pass'
        union all
        select *, false from standing where backlogs > 0) t
  group by year, sem, passed;

  -- Grade counts per college and subject: one pass over the raw results; every
  -- scope is then summed from these few hundred thousand rows.
  create temp table class_grades on commit drop as
  select st.college, r.subject_id, r.grade, count(*)::integer as n
  from result r join student st on st.id = r.student_id
  group by st.college, r.subject_id, r.grade;

  insert into subject_stats (year, semester, college, branch, subject_name, appeared, pass, fail,
                             not_attempted, malpractice, detained, grades)
  select s.year, s.semester, coalesce(g.college, ''), coalesce(s.branch, ''), s.name, sum(g.n),
         coalesce(sum(g.n) filter (where g.grade <= 'E'), 0),
         coalesce(sum(g.n) filter (where g.grade = 'F'), 0),
         coalesce(sum(g.n) filter (where g.grade = 'Ab'), 0),
         coalesce(sum(g.n) filter (where g.grade = 'MP'), 0),
         coalesce(sum(g.n) filter (where g.grade = 'DT'), 0),
         array[coalesce(sum(g.n) filter (where g.grade = 'S'), 0), coalesce(sum(g.n) filter (where g.grade = 'A'), 0),
               coalesce(sum(g.n) filter (where g.grade = 'B'), 0), coalesce(sum(g.n) filter (where g.grade = 'C'), 0),
               coalesce(sum(g.n) filter (where g.grade = 'D'), 0), coalesce(sum(g.n) filter (where g.grade = 'E'), 0),
               coalesce(sum(g.n) filter (where g.grade = 'F'), 0), coalesce(sum(g.n) filter (where g.grade = 'Ab'), 0),
               coalesce(sum(g.n) filter (where g.grade > 'Ab'), 0)]::integer[]
  from class_grades g
  join subject s on s.id = g.subject_id
  group by grouping sets ((s.year, s.semester, s.name), (s.year, s.semester, g.college, s.name),
                          (s.year, s.semester, s.branch, s.name),
                          (s.year, s.semester, g.college, s.branch, s.name));

  update subject_stats ss set college_ranking = cr.ranking
  from (
    select x.year, x.semester, x.branch, x.subject_name,
           json_agg(json_build_object('college', college_label(c.code, c.name),
                                      'pass_percentage', pct(x.pass, x.appeared),
                                      'total_appeared', x.appeared)
                    order by pct(x.pass, x.appeared) desc, college_label(c.code, c.name)) as ranking
    from subject_stats x join college c on c.code = x.college
    group by x.year, x.semester, x.branch, x.subject_name
  ) cr
  where ss.college = '' and ss.year = cr.year and ss.semester = cr.semester and ss.branch = cr.branch
    and ss.subject_name = cr.subject_name;

  -- A subject is its name within one branch, so its university-wide statistics
  -- are the (year, semester, branch, name) row.
  insert into subject_detail (subject_id, stats)
  select s.id, json_build_object(
           'total_appeared', ss.appeared,
           'pass_count', ss.pass, 'fail_count', ss.fail,
           'not_attempted_count', ss.not_attempted, 'mal_count', ss.malpractice, 'det_count', ss.detained,
           'pass_percentage', pct(ss.pass, ss.appeared), 'fail_percentage', pct(ss.fail, ss.appeared),
           'not_attempted_percentage', pct(ss.not_attempted, ss.appeared),
           'mal_percentage', pct(ss.malpractice, ss.appeared), 'det_percentage', pct(ss.detained, ss.appeared),
           'gpa_distribution', gpa_distribution_json(ss.grades, ss.appeared))
  from subject s
  join subject_stats ss on (ss.year, ss.semester, ss.college, ss.branch, ss.subject_name)
                         = (s.year, s.semester, '', s.branch, s.name)
  where ss.appeared >= min_stats_group();

  analyze standing, student_summary, group_size, group_result, subject_stats, subject_detail, ranking_list;
end
$$;

reset role;
