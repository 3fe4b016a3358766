-- Curriculum figures for the SGPA and CGPA calculators. A branch code is the
-- two-digit enrolment year followed by the three-digit branch, e.g. 21733.

create function tallyra.parse_branch_code(code text, out year smallint, out branch text)
language sql immutable parallel safe as $$
  select case when code ~ '^\s*[0-9]{5}\s*$' then 2000 + substr(trim(code), 1, 2)::smallint end,
         case when code ~ '^\s*[0-9]{5}\s*$' then substr(trim(code), 3, 3) end
$$;

-- Number of semesters whose results are published for this branch (an exam
-- imported but not yet published does not count).
create function public.semester_done_count(branch_code_input text) returns integer
language sql stable security definer
set search_path = pg_catalog, tallyra, pg_temp
as $$
  select count(*)::integer
  from group_result g, tallyra.parse_branch_code(branch_code_input) b
  where g.year = b.year and g.sem > 0 and g.college = '' and g.branch = ''
    and exists (select 1 from subject s where s.year = b.year and s.branch = b.branch and s.semester = g.sem)
$$;

-- Subject name → credits of one semester, in curriculum order.
create function public.get_subjects_by_semester(semester_number integer, branch_code_param text) returns json
language sql stable security definer
set search_path = pg_catalog, tallyra, pg_temp
as $$
  select coalesce(json_object_agg(s.name, trim_scale(s.credits) order by s.display_order, s.subcode), '{}')
  from subject s, tallyra.parse_branch_code(branch_code_param) b
  where s.year = b.year and s.branch = b.branch and s.semester = semester_number
$$;

-- Semester number → total credits, for semesters 1 to semesters_done.
create function public.fetch_sem_credits(branch_code_param text, semesters_done text) returns json
language plpgsql stable security definer
set search_path = pg_catalog, tallyra, pg_temp
as $$
declare
  n integer;
  result json;
begin
  if semesters_done is null or semesters_done !~ '^\s*[0-9]{1,2}\s*$' then
    raise exception 'semesters_done must be a number of semesters from 1 to 8, not "%"', semesters_done;
  end if;
  n := trim(semesters_done)::integer;
  if n not between 1 and 8 then
    raise exception 'semesters_done must be a number of semesters from 1 to 8, not "%"', semesters_done;
  end if;
  select coalesce(json_object_agg(t.semester::text, t.credits order by t.semester), '{}') into result
  from (
    select s.semester, trim_scale(sum(s.credits)) as credits
    from subject s, tallyra.parse_branch_code(branch_code_param) b
    where s.year = b.year and s.branch = b.branch and s.semester <= n
    group by s.semester
  ) t;
  return result;
end
$$;
