-- Server-side time of the procedures (milliseconds), measured inside PostgreSQL
-- so that neither the network nor the gateway counts. Run by bench/server/run.
\pset footer off
\pset border 2

-- template: a query with one %s for the argument; its answer is turned into text
-- (as the gateway must, to send it), so a large answer is never left unread.
create function pg_temp.timed(label text, template text, args text[], reps integer)
returns table (procedure text, calls integer, p50_ms numeric, p99_ms numeric, max_ms numeric)
language plpgsql as $$
declare
  answer_length integer;
  started timestamptz;
  took float8[] := '{}';
begin
  execute format('select octet_length((' || template || ')::text)', args[1]) into answer_length; -- warm up
  for i in 1 .. reps loop
    started := clock_timestamp();
    execute format('select octet_length((' || template || ')::text)', args[1 + (i - 1) % array_length(args, 1)])
      into answer_length;
    took := took || extract(epoch from clock_timestamp() - started)::float8 * 1000;
  end loop;
  return query
    select label, reps,
           round(percentile_cont(0.5) within group (order by x)::numeric, 2),
           round(percentile_cont(0.99) within group (order by x)::numeric, 2),
           round(max(x)::numeric, 2)
    from unnest(took) x;
end
$$;

select setseed(0.42);
create temp table sample_htno as select htno from tallyra.student order by random() limit 2000;
create temp table sample_college as
  select quote_literal(tallyra.college_label(code, name)) as c from tallyra.college where name is not null order by code limit 20;

\echo 'Student record (2,000 random students, 10,000 calls)'
select * from pg_temp.timed('get_student_data', 'public.get_student_data(%s)',
                            array(select htno from sample_htno), 10000);

\echo 'Aggregate procedures (2021 batch: 8 published semesters; 20 calls each)'
select (t).* from (
  select pg_temp.timed(label, template, args, 20) as t from (values
    ('fetch_ycd', 'public.fetch_ycd() /* %s */', array['']),
    ('collegeranking_y', 'public.collegeranking_y(''2021'', %s)', array['''CGPA''', '''Sem3''']),
    ('collegeranking_yd', 'public.collegeranking_yd(''2021'', ''CSE'', %s)', array['''CGPA''', '''Sem5''']),
    ('departmentranking_y', 'public.departmentranking_y(''2021'', %s)', array['''CGPA''', '''Sem2''']),
    ('departmentranking_yc', 'public.departmentranking_yc(''2021'', %s, ''CGPA'')', array(select c from sample_college)),
    ('studentranking_py Pass CGPA (whole year)', 'public.studentranking_py(''Pass'', ''2021'', %s)', array['''CGPA''']),
    ('studentranking_py Fail CGPA (whole year)', 'public.studentranking_py(''Fail'', ''2021'', %s)', array['''CGPA''']),
    ('studentranking_py Pass Sem1 (whole year)', 'public.studentranking_py(''Pass'', ''2021'', %s)', array['''Sem1''']),
    ('studentranking_pyc', 'public.studentranking_pyc(''Pass'', ''2021'', %s, ''CGPA'')', array(select c from sample_college)),
    ('studentranking_pyd', 'public.studentranking_pyd(''Pass'', ''2021'', ''CSE'', %s)', array['''CGPA''', '''Sem4''']),
    ('studentranking_pycd', 'public.studentranking_pycd(''Fail'', ''2021'', %s, ''CSE'', ''CGPA'')', array(select c from sample_college)),
    ('subjectanalytics_y', 'public.subjectanalytics_y(''2021'', %s)', array['''Sem1''', '''Sem3''', '''Sem7''']),
    ('subjectanalytics_yc', 'public.subjectanalytics_yc(''2021'', %s, ''Sem1'')', array(select c from sample_college)),
    ('subjectanalytics_yd', 'public.subjectanalytics_yd(''2021'', ''CSE'', %s)', array['''Sem1''', '''Sem5''']),
    ('subjectanalytics_ycd', 'public.subjectanalytics_ycd(''2021'', %s, ''CSE'', ''Sem3'')', array(select c from sample_college)),
    ('semesterranking_y', 'public.semesterranking_y(%s)', array['''2021''', '''2022''']),
    ('semesterranking_ycd', 'public.semesterranking_ycd(''2021'', %s, ''CSE'')', array(select c from sample_college)),
    ('studentbody_y', 'public.studentbody_y(%s)', array['''2021''', '''2023''']),
    ('studentbody_ycd', 'public.studentbody_ycd(''2021'', %s, ''ECE'')', array(select c from sample_college))
  ) as cases (label, template, args)
) timed_cases;

select pg_size_pretty(length(public.studentranking_py('Pass', '2021', 'CGPA')::text)::bigint) as "whole-year ranking response",
       (select count(*) from tallyra.standing where year = 2021 and sem = 0 and outcome = 'pass') as "students in it";
