-- The operator's import path. server/datagen/import COPYs a CSV file into a
-- temporary staging table (pg_temp.*_import) and calls one of these functions in
-- the same transaction. Each is idempotent: importing the same file twice leaves
-- the same data. Results are replaced per exam as a whole. What an import changes
-- reaches the readers with the next publication, which rebuilds the years noted
-- stale here; only the names, students and curricula are read by the procedures
-- as they are, so an import that changes one of those rows moves the answers
-- version at once (a results import never does: its answers change when they
-- are published).

set role tallyra_owner;

create function tallyra.import_colleges() returns integer
language plpgsql set search_path = pg_catalog, tallyra, pg_temp as $$
declare
  n integer;
begin
  perform claim_publication_lock();
  insert into college (code, name)
  select trim(code), nullif(trim(name), '') from pg_temp.college_import
  on conflict (code) do update set name = excluded.name
    where college.name is distinct from excluded.name;
  get diagnostics n = row_count;
  if n > 0 then
    perform move_answers_version();
  end if;
  perform mark_stale(array(select year from batch));  -- the lists show college names
  return n;
end
$$;

create function tallyra.import_departments() returns integer
language plpgsql set search_path = pg_catalog, tallyra, pg_temp as $$
declare
  n integer;
begin
  perform claim_publication_lock();
  insert into department (branch, name, full_name)
  select trim(branch), trim(name), trim(full_name) from pg_temp.department_import
  on conflict (branch) do update set name = excluded.name, full_name = excluded.full_name
    where (department.name, department.full_name) is distinct from (excluded.name, excluded.full_name);
  get diagnostics n = row_count;
  if n > 0 then
    perform move_answers_version();
  end if;
  perform mark_stale(array(select year from batch));
  return n;
end
$$;

-- Students: college, year, branch and roll are read from the hall ticket number.
create function tallyra.import_students() returns integer
language plpgsql set search_path = pg_catalog, tallyra, pg_temp as $$
declare
  bad text;
  n integer;
begin
  perform claim_publication_lock();
  select htno into bad from pg_temp.student_import
  where htno !~ '^[0-9]{12}$' or substr(htno, 10, 3) = '000' limit 1;
  if found then
    raise exception 'malformed hall ticket number "%" (12 digits, roll 001-999)', bad;
  end if;
  select i.htno into bad from pg_temp.student_import i
  where not exists (select 1 from college c where c.code = substr(i.htno, 1, 4))
     or not exists (select 1 from department d where d.branch = substr(i.htno, 7, 3))
  limit 1;
  if found then
    raise exception 'hall ticket number % names an unknown college or branch; import colleges and departments first', bad;
  end if;

  insert into batch (year)
  select distinct (2000 + substr(htno, 5, 2)::integer)::smallint from pg_temp.student_import
  on conflict do nothing;

  insert into student (htno, college, year, branch, roll, name, gender)
  select htno, substr(htno, 1, 4), 2000 + substr(htno, 5, 2)::smallint, substr(htno, 7, 3),
         substr(htno, 10, 3)::smallint, trim(name), upper(trim(gender))
  from pg_temp.student_import
  on conflict (htno) do update set name = excluded.name, gender = excluded.gender
    where (student.name, student.gender) is distinct from (excluded.name, excluded.gender);
  get diagnostics n = row_count;
  if n > 0 then
    perform move_answers_version();
  end if;
  perform mark_stale(array(select distinct (2000 + substr(htno, 5, 2)::integer)::smallint from pg_temp.student_import));
  return n;
end
$$;

create function tallyra.import_subjects() returns integer
language plpgsql set search_path = pg_catalog, tallyra, pg_temp as $$
declare
  n integer;
begin
  perform claim_publication_lock();
  insert into batch (year)
  select distinct year::smallint from pg_temp.subject_import
  on conflict do nothing;

  insert into subject (year, branch, semester, subcode, name, credits, display_order)
  select year::smallint, trim(branch), semester::smallint, trim(subcode), trim(name),
         credits::numeric, display_order::smallint
  from pg_temp.subject_import
  on conflict (year, branch, semester, subcode) do update
    set name = excluded.name, credits = excluded.credits, display_order = excluded.display_order
    where (subject.name, subject.credits, subject.display_order)
          is distinct from (excluded.name, excluded.credits, excluded.display_order);
  get diagnostics n = row_count;
  if n > 0 then
    perform move_answers_version();
  end if;
  perform mark_stale(array(select distinct year::smallint from pg_temp.subject_import));
  return n;
end
$$;

-- The results of one exam (enrolment year, semester): rows of hall ticket number,
-- subject code and grade. Replaces whatever that exam had before.
create function tallyra.import_exam_results(p_year integer, p_semester integer) returns integer
language plpgsql set search_path = pg_catalog, tallyra, pg_temp as $$
declare
  v_exam smallint;
  part text;
  bad record;
  n integer;
begin
  perform claim_publication_lock();
  if p_semester not between 1 and 8 then
    raise exception 'semester must be 1 to 8, not %', p_semester;
  end if;
  if not exists (select 1 from batch where year = p_year) then
    raise exception 'no students are enrolled in %', p_year;
  end if;

  select i.htno, i.subcode, i.grade into bad from pg_temp.result_import i
  where i.grade is null or i.grade not in ('S', 'A', 'B', 'C', 'D', 'E', 'F', 'Ab', 'MP', 'DT')
  limit 1;
  if found then
    raise exception 'unknown grade "%" for % in %', bad.grade, bad.subcode, bad.htno
      using hint = 'grades are S, A, B, C, D, E, F, Ab (absent), MP (malpractice), DT (detained)';
  end if;

  create temp table if not exists result_resolved (
    student_id integer, subject_id integer, grade tallyra.grade) on commit drop;
  truncate result_resolved;
  insert into result_resolved
  select st.id, s.id, i.grade::grade
  from pg_temp.result_import i
  left join student st on st.htno = i.htno and st.year = p_year
  left join subject s on s.year = p_year and s.branch = st.branch
                     and s.semester = p_semester and s.subcode = i.subcode;

  if exists (select 1 from result_resolved where student_id is null) then
    select i.htno into bad from pg_temp.result_import i
    where not exists (select 1 from student st where st.htno = i.htno and st.year = p_year) limit 1;
    raise exception 'hall ticket number % is not a student enrolled in %', bad.htno, p_year;
  end if;
  if exists (select 1 from result_resolved where subject_id is null) then
    select i.htno, i.subcode into bad from pg_temp.result_import i
    join student st on st.htno = i.htno
    where not exists (select 1 from subject s where s.year = p_year and s.branch = st.branch
                        and s.semester = p_semester and s.subcode = i.subcode) limit 1;
    raise exception 'subject % is not in the semester % curriculum of %', bad.subcode, p_semester, bad.htno;
  end if;
  select student_id, subject_id into bad from result_resolved
  group by student_id, subject_id having count(*) > 1 limit 1;
  if found then
    raise exception 'a subject appears twice for one student (student id %, subject id %)',
      bad.student_id, bad.subject_id;
  end if;

  insert into exam (year, semester) values (p_year, p_semester)
  on conflict (year, semester) do update set imported_at = now()
  returning id into v_exam;

  part := format('result_e%s', v_exam);
  if to_regclass('tallyra.' || part) is null then
    execute format('create table tallyra.%I partition of tallyra.result for values in (%s)', part, v_exam);
  else
    execute format('truncate tallyra.%I', part);
  end if;

  execute format('insert into tallyra.%I (exam_id, student_id, subject_id, grade)
                  select %s, student_id, subject_id, grade from result_resolved
                  order by student_id, subject_id', part, v_exam);
  get diagnostics n = row_count;
  update exam set row_count = n where id = v_exam;
  execute format('analyze tallyra.%I', part);
  perform mark_stale(array[p_year]::smallint[]);
  return n;
end
$$;

reset role;

revoke execute on function tallyra.import_colleges(), tallyra.import_departments(),
  tallyra.import_students(), tallyra.import_subjects(), tallyra.import_exam_results(integer, integer),
  tallyra.build_slices(smallint[]), tallyra.switch_slices(integer[]),
  tallyra.wait_for_older_snapshots(interval) from public;
revoke execute on procedure tallyra.retire_slices(interval) from public;
