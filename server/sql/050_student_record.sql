-- The student record: identity, overall standing, ranks and every published
-- semester with its subjects. Numbers the screens parse are sent as text.

-- PL/pgSQL so that the plan is cached: planning this query costs more than running it.
-- The record reads the live slice of the student's year itself, with the call's
-- snapshot, and names it in every derived table it reads: the one generic plan then
-- prunes to that single leaf per table when it starts. (Through the views, whose
-- slice filter cannot prune, a generic plan answered null for existing students
-- while a publication ran; left to choose, PL/pgSQL would plan afresh for every
-- call, since a plan that does not know the year looks dearer.) JIT stays off: the
-- estimate over every year would otherwise compile the plan on each call.
create function public.get_student_data(htno_input bigint) returns json
language plpgsql stable security definer
set search_path = pg_catalog, tallyra, pg_temp
set plan_cache_mode = force_generic_plan
set jit = off
as $$
declare
  v_id integer;
  v_year smallint;
  v_slice integer;
  v_record json;
begin
  select st.id, st.year into v_id, v_year from student st where st.htno = tallyra.htno_text(htno_input);
  if v_id is null then
    return null;
  end if;
  select l.slice into v_slice from live_slice l where l.year = v_year;

  select json_build_object(
    'Htno', st.htno,
    'Name', st.name,
    'gender', st.gender,
    'college_name', c.name,
    'department_name', d.name,
    'active_year', sm.active_year,
    'active_sem', sm.active_sem,
    'performance', sm.performance,
    'cgpa', o.gpa::text,
    'total_credits', trim_scale(coalesce(o.total_credits, 0)),
    'credits_earned', trim_scale(coalesce(o.credits_earned, 0))::text,
    'total_backlogs', coalesce(o.backlogs, 0)::text,
    'cgparank_y', o.gpa_rank_y::text,
    'cgparank_yc', o.gpa_rank_yc::text,
    'cgparank_yd', o.gpa_rank_yd::text,
    'cgparank_ycd', o.gpa_rank_ycd::text,
    'total_students_y', sm.total_students_y,
    'total_students_yc', sm.total_students_yc,
    'total_students_yd', sm.total_students_yd,
    'total_students_ycd', sm.total_students_ycd,
    'semester_data', coalesce((
      select json_agg(json_build_object(
               'semester', ss.sem,
               'sgpa', coalesce(ss.gpa::text, 'X'),
               'backlogs', ss.backlogs::text,
               'sgparank_y', ss.gpa_rank_y::text,
               'sgparank_yc', ss.gpa_rank_yc::text,
               'sgparank_yd', ss.gpa_rank_yd::text,
               'sgparank_ycd', ss.gpa_rank_ycd::text,
               'subjects', coalesce(sub.subjects, '[]'))
             order by ss.sem)
      from standing_slices ss
      cross join lateral (
        select json_agg(json_build_object(
                 'name', s.name,
                 'subcode', s.subcode,
                 'credits', trim_scale(s.credits),
                 'grade', g.grade::text,
                 'stats', coalesce(sd.stats, '{}'::json))
               order by g.position) as subjects
        from unnest(ss.subjects, ss.grades) with ordinality as g (subject_id, grade, position)
        join subject s on s.id = g.subject_id
        left join subject_detail_slices sd
          on sd.subject_id = g.subject_id and sd.year = v_year and sd.slice = v_slice
      ) sub
      where ss.student_id = st.id and ss.year = v_year and ss.sem > 0 and ss.slice = v_slice), '[]'))
  from student st
  join college c on c.code = st.college
  join department d on d.branch = st.branch
  join student_summary_slices sm on sm.student_id = st.id and sm.year = v_year and sm.slice = v_slice
  left join standing_slices o on o.student_id = st.id and o.year = v_year and o.sem = 0 and o.slice = v_slice
  where st.id = v_id
  into v_record;
  return v_record;
end
$$;
