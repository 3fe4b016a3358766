-- Filtered statistics: college and department rankings, student ranking,
-- subject and semester analytics, demographics. One public procedure per filter
-- combination (the suffix names the filters), each a thin wrapper over one
-- tallyra.* builder that reads the derived tables. An unknown year, college or
-- department gives an empty result; a malformed status is a clear error.

create function tallyra.parse_gpa_status(t text) returns smallint
language plpgsql immutable as $$
begin
  if t = 'CGPA' then return 0; end if;
  if t ~ '^Sem[1-8]$' then return substr(t, 4)::smallint; end if;
  raise exception 'gpa_status must be "CGPA" or "Sem1" to "Sem8", not "%"', t;
end
$$;

create function tallyra.parse_sem_status(t text) returns smallint
language plpgsql immutable as $$
begin
  if t ~ '^Sem[1-8]$' then return substr(t, 4)::smallint; end if;
  raise exception 'sem_status must be "Sem1" to "Sem8", not "%"', t;
end
$$;

create function tallyra.parse_performance(t text) returns boolean
language plpgsql immutable as $$
begin
  if t = 'Pass' then return true; end if;
  if t = 'Fail' then return false; end if;
  raise exception 'performance_status must be "Pass" or "Fail", not "%"', t;
end
$$;

-- College code of a college as the lists name it; null when there is none.
create function tallyra.college_code(label text) returns text
language sql stable set search_path = pg_catalog, tallyra, pg_temp as $$
  select c.code from college c where c.name = college_code.label or (c.name is null and c.code = college_code.label)
$$;

create function tallyra.branch_of(department_name text) returns text
language sql stable set search_path = pg_catalog, tallyra, pg_temp as $$
  select d.branch from department d where d.name = branch_of.department_name
$$;

---------------------------------------------------------------- unit rankings

-- Colleges (branch given: within that department) or departments (college given:
-- within that college), best pass percentage first.
create function tallyra.unit_ranking(p_year smallint, p_sem smallint, p_college text, p_branch text,
                                     by_college boolean) returns json
language sql stable set search_path = pg_catalog, tallyra, pg_temp as $$
  select coalesce(json_agg(case when by_college
                                then json_build_object('college', label, 'total_students', appeared,
                                                       'pass_count', pass, 'pass_percentage', percentage)
                                else json_build_object('department', label, 'total_students', appeared,
                                                       'pass_count', pass, 'pass_percentage', percentage) end
                           order by percentage desc, pass desc, label), '[]')
  from (
    select case when by_college then college_label(c.code, c.name) else d.name end as label,
           g.appeared, g.pass, pct(g.pass, g.appeared) as percentage
    from group_result g
    left join college c on c.code = g.college
    left join department d on d.branch = g.branch
    where g.year = p_year and g.sem = p_sem
      and (case when by_college then g.college <> '' and g.branch = p_branch
                else g.branch <> '' and g.college = p_college end)
  ) t
$$;

create function public.collegeranking_y(year_input text, gpa_status text) returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select unit_ranking(parse_year(year_input), parse_gpa_status(gpa_status), '', '', true)
$$;

create function public.collegeranking_yd(year_input text, dept_name text, gpa_status text) returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select unit_ranking(parse_year(year_input), parse_gpa_status(gpa_status), '', branch_of(dept_name), true)
$$;

create function public.departmentranking_y(year_input text, gpa_status text) returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select unit_ranking(parse_year(year_input), parse_gpa_status(gpa_status), '', '', false)
$$;

create function public.departmentranking_yc(year_input text, college_name_param text, gpa_status text) returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select unit_ranking(parse_year(year_input), parse_gpa_status(gpa_status), college_code(college_name_param), '', false)
$$;

------------------------------------------------------------- student ranking

create function tallyra.outcome_stats(g tallyra.group_result_slices) returns json
language sql immutable as $$
  select json_build_object(
    'total_students', coalesce(g.appeared, 0),
    'pass_count', coalesce(g.pass, 0),
    'fail_count', coalesce(g.fail, 0),
    'pass_percentage', tallyra.pct(g.pass, g.appeared),
    'fail_percentage', tallyra.pct(g.fail, g.appeared),
    'not_attempted_count', coalesce(g.not_attempted, 0),
    'not_attempted_percentage', tallyra.pct(g.not_attempted, g.appeared),
    'mal_count', coalesce(g.malpractice, 0),
    'mal_percentage', tallyra.pct(g.malpractice, g.appeared),
    'det_count', coalesce(g.detained, 0),
    'det_percentage', tallyra.pct(g.detained, g.appeared))
$$;

-- The student-ranking answer around a list of students: the group's outcome
-- counts and distributions. Semester distributions have buckets 1..5 and 5+;
-- the overall one 1..10 and 10+ (plus the head count it covers, which also tells
-- the two forms apart by their number of keys).
create function tallyra.ranking_response(students json, g tallyra.group_result_slices, p_sem smallint) returns json
language plpgsql immutable set search_path = pg_catalog, tallyra, pg_temp as $$
declare
  b integer[];
  f integer;
begin
  b := g.backlog_buckets;
  f := b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + b[7] + b[8] + b[9] + b[10] + b[11];
  return json_build_object(
    'students', students,
    'stats', outcome_stats(g),
    'gpa_distribution', case when g.pass > 0 then json_build_object(
        'gpa_9_to_10_percentage', pct(g.gpa_buckets[1], g.pass),
        'gpa_8_to_9_percentage', pct(g.gpa_buckets[2], g.pass),
        'gpa_7_to_8_percentage', pct(g.gpa_buckets[3], g.pass),
        'gpa_6_to_7_percentage', pct(g.gpa_buckets[4], g.pass),
        'gpa_5_to_6_percentage', pct(g.gpa_buckets[5], g.pass)) end,
    'backlogs_distribution', case when f > 0 and p_sem > 0 then json_build_object(
        'backlogs_1_percentage', pct(b[1], f), 'backlogs_2_percentage', pct(b[2], f),
        'backlogs_3_percentage', pct(b[3], f), 'backlogs_4_percentage', pct(b[4], f),
        'backlogs_5_percentage', pct(b[5], f),
        'backlogs_5_plus_percentage', pct(b[6] + b[7] + b[8] + b[9] + b[10] + b[11], f))
      when f > 0 then json_build_object(
        'backlogs_1_percentage', pct(b[1], f), 'backlogs_2_percentage', pct(b[2], f),
        'backlogs_3_percentage', pct(b[3], f), 'backlogs_4_percentage', pct(b[4], f),
        'backlogs_5_percentage', pct(b[5], f), 'backlogs_6_percentage', pct(b[6], f),
        'backlogs_7_percentage', pct(b[7], f), 'backlogs_8_percentage', pct(b[8], f),
        'backlogs_9_percentage', pct(b[9], f), 'backlogs_10_percentage', pct(b[10], f),
        'backlogs_5_plus_percentage', pct(b[6] + b[7] + b[8] + b[9] + b[10] + b[11], f),
        'backlogs_10_plus_percentage', pct(b[11], f),
        'failed_students', f) end);
end
$$;

-- Students who passed, by GPA rank, or students with backlogs, by backlog rank.
-- The lists of a whole year and of a department across the university are
-- rendered by the publication (ranking_list); the narrower ones of a college are
-- aggregated from the students' standing rows in index order, each object built
-- once from column values (no text built and parsed again).
create function tallyra.student_ranking(p_performance text, p_year smallint, p_college text,
                                        p_branch text, p_sem smallint) returns json
language plpgsql stable
set search_path = pg_catalog, tallyra, pg_temp
set jit = off          -- compiling costs more than these index-ordered scans
as $$
declare
  want_passed boolean := parse_performance(p_performance);
  scope text := case when p_college = '' and p_branch = '' then 'y'
                     when p_branch = '' then 'yc' when p_college = '' then 'yd' else 'ycd' end;
  rank_col text := case when want_passed then 'gpa_rank_' else 'backlog_rank_' end || scope;
  g group_result_slices;
  students json;
  answer json;
begin
  select * into g from group_result r
  where r.year = p_year and r.sem = p_sem and r.college = p_college and r.branch = p_branch;
  if p_year is null or p_college is null or p_branch is null then
    return ranking_response('[]', g, p_sem);
  end if;
  if p_college = '' then
    select r.response into answer from ranking_list r
    where r.year = p_year and r.sem = p_sem and r.branch = p_branch and r.passed = want_passed;
    return coalesce(answer, ranking_response('[]', g, p_sem));
  end if;
  -- The index gives the rows in list order, so the aggregate needs no sort of its own.
  execute format($q$
    select coalesce(json_agg(j), '[]') from (
      select student_list_row(t.htno, t.name, t.college_name, t.department_name, t.gpa, t.backlogs, t.status,
                              t.gpa_rank_%1$s, t.backlog_rank_%1$s) as j
      from standing t
      where t.year = $1 and t.sem = $2 and t.college = $3 and %3$s %4$s
      order by t.%2$I, t.htno) rows$q$,
    scope, rank_col,
    case when want_passed then $c$t.outcome = 'pass'$c$ else 't.backlogs > 0' end,
    case when p_branch <> '' then 'and t.branch = $4' else '' end)
  into students using p_year, p_sem, p_college, p_branch;
  return ranking_response(students, g, p_sem);
end
$$;

-- The stored whole-year answer is returned by plain SQL, so it is not copied on
-- its way out (it runs to megabytes); without one (nobody in the list) the
-- builder answers.
create function public.studentranking_py(performance_status text, year_input text, gpa_status text) returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select coalesce(
    (select r.response from ranking_list r
     where r.year = parse_year(year_input) and r.sem = parse_gpa_status(gpa_status) and r.branch = ''
       and r.passed = parse_performance(performance_status)),
    student_ranking(performance_status, parse_year(year_input), '', '', parse_gpa_status(gpa_status)))
$$;

create function public.studentranking_pyc(performance_status text, year_input text, college_name_param text,
                                          gpa_status text) returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select student_ranking(performance_status, parse_year(year_input), college_code(college_name_param), '',
                         parse_gpa_status(gpa_status))
$$;

create function public.studentranking_pyd(performance_status text, year_input text, department_name_param text,
                                          gpa_status text) returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select student_ranking(performance_status, parse_year(year_input), '', branch_of(department_name_param),
                         parse_gpa_status(gpa_status))
$$;

create function public.studentranking_pycd(performance_status text, year_input text, college_name_param text,
                                           department_name_param text, gpa_status text) returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select student_ranking(performance_status, parse_year(year_input), college_code(college_name_param),
                         branch_of(department_name_param), parse_gpa_status(gpa_status))
$$;

----------------------------------------------------------- subject analytics

-- Subjects of one semester by name (a name shared by several branches counts
-- together), most failed first; with how colleges and departments compare in
-- each, or, for one college and one department, the students and their grades.
create function tallyra.subject_analytics(p_year smallint, p_sem smallint, p_college text, p_branch text)
returns json
language sql stable
set search_path = pg_catalog, tallyra, pg_temp
set jit = off
as $$
  select json_build_object('stats', coalesce(json_agg(case
    when p_college = '' and p_branch = '' then json_build_object(
      'subject_name', ss.subject_name, 'pass_count', ss.pass, 'fail_count', ss.fail, 'total_appeared', ss.appeared,
      'pass_percentage', pct(ss.pass, ss.appeared), 'fail_percentage', pct(ss.fail, ss.appeared),
      'not_attempted_count', ss.not_attempted, 'not_attempted_percentage', pct(ss.not_attempted, ss.appeared),
      'mal_count', ss.malpractice, 'mal_percentage', pct(ss.malpractice, ss.appeared),
      'det_count', ss.detained, 'det_percentage', pct(ss.detained, ss.appeared),
      'gpa_distribution', gpa_distribution_json(ss.grades, ss.appeared),
      'college_ranking', ss.college_ranking, 'department_ranking', coalesce(dr.ranking, '[]'))
    when p_branch = '' then json_build_object(
      'subject_name', ss.subject_name, 'pass_count', ss.pass, 'fail_count', ss.fail, 'total_appeared', ss.appeared,
      'pass_percentage', pct(ss.pass, ss.appeared), 'fail_percentage', pct(ss.fail, ss.appeared),
      'not_attempted_count', ss.not_attempted, 'not_attempted_percentage', pct(ss.not_attempted, ss.appeared),
      'mal_count', ss.malpractice, 'mal_percentage', pct(ss.malpractice, ss.appeared),
      'det_count', ss.detained, 'det_percentage', pct(ss.detained, ss.appeared),
      'gpa_distribution', gpa_distribution_json(ss.grades, ss.appeared),
      'department_ranking', coalesce(dr.ranking, '[]'))
    when p_college = '' then json_build_object(
      'subject_name', ss.subject_name, 'pass_count', ss.pass, 'fail_count', ss.fail, 'total_appeared', ss.appeared,
      'pass_percentage', pct(ss.pass, ss.appeared), 'fail_percentage', pct(ss.fail, ss.appeared),
      'not_attempted_count', ss.not_attempted, 'not_attempted_percentage', pct(ss.not_attempted, ss.appeared),
      'mal_count', ss.malpractice, 'mal_percentage', pct(ss.malpractice, ss.appeared),
      'det_count', ss.detained, 'det_percentage', pct(ss.detained, ss.appeared),
      'gpa_distribution', gpa_distribution_json(ss.grades, ss.appeared),
      'college_ranking', ss.college_ranking)
    else json_build_object(
      'subject_name', ss.subject_name, 'pass_count', ss.pass, 'fail_count', ss.fail, 'total_appeared', ss.appeared,
      'pass_percentage', pct(ss.pass, ss.appeared), 'fail_percentage', pct(ss.fail, ss.appeared),
      'not_attempted_count', ss.not_attempted, 'not_attempted_percentage', pct(ss.not_attempted, ss.appeared),
      'mal_count', ss.malpractice, 'mal_percentage', pct(ss.malpractice, ss.appeared),
      'det_count', ss.detained, 'det_percentage', pct(ss.detained, ss.appeared),
      'gpa_distribution', gpa_distribution_json(ss.grades, ss.appeared),
      'students', coalesce(sl.students, '[]')) end
    order by pct(ss.fail, ss.appeared) desc, ss.subject_name), '[]'))
  from subject_stats ss
  left join lateral (
    select json_agg(json_build_object('department', d.name, 'pass_percentage', pct(x.pass, x.appeared),
                                      'total_appeared', x.appeared)
                    order by pct(x.pass, x.appeared) desc, d.name) as ranking
    from subject_stats x join department d on d.branch = x.branch
    where p_branch = '' and x.year = p_year and x.semester = p_sem and x.subject_name = ss.subject_name
      and x.college = p_college and x.branch <> ''
  ) dr on true
  left join lateral (
    select json_agg(json_build_object('Htno', t.htno, 'Name', st.name, 'grade', g.grade::text,
                                      'total_backlogs', coalesce(o.backlogs, 0)::text)
                    order by t.htno) as students
    from standing t
    cross join lateral unnest(t.subjects, t.grades) as g (subject_id, grade)
    join subject s on s.id = g.subject_id and s.name = ss.subject_name
    join student st on st.id = t.student_id
    left join standing o on o.student_id = t.student_id and o.year = p_year and o.sem = 0
    where p_college <> '' and p_branch <> ''
      and t.year = p_year and t.sem = p_sem and t.college = p_college and t.branch = p_branch
  ) sl on true
  where ss.year = p_year and ss.semester = p_sem and ss.college = p_college and ss.branch = p_branch
$$;

create function public.subjectanalytics_y(year_input text, sem_status text) returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select subject_analytics(parse_year(year_input), parse_sem_status(sem_status), '', '')
$$;

create function public.subjectanalytics_yc(year_input text, college_name_param text, sem_status text) returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select subject_analytics(parse_year(year_input), parse_sem_status(sem_status), college_code(college_name_param), '')
$$;

create function public.subjectanalytics_yd(year_input text, department_name_param text, sem_status text) returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select subject_analytics(parse_year(year_input), parse_sem_status(sem_status), '', branch_of(department_name_param))
$$;

create function public.subjectanalytics_ycd(year_input text, college_name_param text, department_name_param text,
                                            sem_status text) returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select subject_analytics(parse_year(year_input), parse_sem_status(sem_status), college_code(college_name_param),
                           branch_of(department_name_param))
$$;

---------------------------------------------------------- semester analytics

-- One row per published semester. Percentages are of all students of the group,
-- so that the head counts the screen derives from total_students add up.
create function tallyra.semester_ranking(p_year smallint, p_college text, p_branch text) returns json
language sql stable set search_path = pg_catalog, tallyra, pg_temp as $$
  select coalesce(json_agg(json_build_object(
           'label', 'Sem ' || g.sem,
           'total_students', gs.enrolled,
           'pass_count', g.pass,
           'pass_percentage', pct(g.pass, gs.enrolled),
           'fail_count', g.appeared - g.pass,
           'fail_percentage', pct(g.appeared - g.pass, gs.enrolled))
         order by g.sem), '[]')
  from group_result g
  join group_size gs on gs.year = g.year and gs.college = g.college and gs.branch = g.branch
  where g.year = p_year and g.sem > 0 and g.college = p_college and g.branch = p_branch
$$;

create function public.semesterranking_y(year_input text) returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select semester_ranking(parse_year(year_input), '', '')
$$;

create function public.semesterranking_yc(year_input text, college_name_input text) returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select semester_ranking(parse_year(year_input), college_code(college_name_input), '')
$$;

create function public.semesterranking_yd(year_input text, department_name text) returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select semester_ranking(parse_year(year_input), '', branch_of(department_name))
$$;

create function public.semesterranking_ycd(year_input text, college_name_input text, department_name text)
returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select semester_ranking(parse_year(year_input), college_code(college_name_input), branch_of(department_name))
$$;

---------------------------------------------------------------- demographics

create function tallyra.student_body(p_year smallint, p_college text, p_branch text) returns json
language sql stable set search_path = pg_catalog, tallyra, pg_temp as $$
  select json_build_object(
    'male_count', coalesce(g.male, 0),
    'female_count', coalesce(g.female, 0),
    'total_students', coalesce(g.enrolled, 0),
    'male_percentage', pct(g.male, g.enrolled),
    'female_percentage', pct(g.female, g.enrolled))
  from (select 1) one
  left join group_size g on g.year = p_year and g.college = p_college and g.branch = p_branch
$$;

create function public.studentbody_y(year_input text) returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select student_body(parse_year(year_input), '', '')
$$;

create function public.studentbody_yc(year_input text, college_name_input text) returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select student_body(parse_year(year_input), college_code(college_name_input), '')
$$;

create function public.studentbody_yd(year_input text, department_name text) returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select student_body(parse_year(year_input), '', branch_of(department_name))
$$;

create function public.studentbody_ycd(year_input text, college_name_input text, department_name text) returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select student_body(parse_year(year_input), college_code(college_name_input), branch_of(department_name))
$$;
