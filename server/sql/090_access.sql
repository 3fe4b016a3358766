-- Who may call what. Every procedure runs as tallyra_owner (SECURITY DEFINER
-- with a fixed search_path), so the API roles need no rights on any table.
-- PostgreSQL grants EXECUTE to PUBLIC by default, and hosted projects also grant
-- it to the API roles by default privileges: revoke both before granting.

do $$
declare
  f regprocedure;
  anonymous_callable text[] := array[
    'public.fetch_enrollment_years()', 'public.fetch_yc()', 'public.fetch_yd()', 'public.fetch_ycd()',
    'public.check_htno_exists(bigint)', 'public.insert_missing_htno(text)'];
  signed_in_only text[] := array[
    'public.get_student_data(bigint)', 'public.check_x_real(text)',
    'public.semester_done_count(text)', 'public.get_subjects_by_semester(integer,text)',
    'public.fetch_sem_credits(text,text)',
    'public.collegeranking_y(text,text)', 'public.collegeranking_yd(text,text,text)',
    'public.departmentranking_y(text,text)', 'public.departmentranking_yc(text,text,text)',
    'public.studentranking_py(text,text,text)', 'public.studentranking_pyc(text,text,text,text)',
    'public.studentranking_pyd(text,text,text,text)', 'public.studentranking_pycd(text,text,text,text,text)',
    'public.subjectanalytics_y(text,text)', 'public.subjectanalytics_yc(text,text,text)',
    'public.subjectanalytics_yd(text,text,text)', 'public.subjectanalytics_ycd(text,text,text,text)',
    'public.semesterranking_y(text)', 'public.semesterranking_yc(text,text)',
    'public.semesterranking_yd(text,text)', 'public.semesterranking_ycd(text,text,text)',
    'public.studentbody_y(text)', 'public.studentbody_yc(text,text)',
    'public.studentbody_yd(text,text)', 'public.studentbody_ycd(text,text,text)',
    'public.increment_feature_usage(text,text,text)', 'public.increment_feature_usage_non_student(text,text)',
    'public.get_active_banners()', 'public.get_developers_profile()',
    'edge.update_source(uuid)'];
  name text;
begin
  -- Internal helpers: owned by tallyra_owner, callable by nobody else.
  for f in select p.oid::regprocedure from pg_proc p where p.pronamespace = 'tallyra'::regnamespace loop
    execute format('alter routine %s owner to tallyra_owner', f);
    execute format('revoke all on routine %s from public', f);
  end loop;

  foreach name in array anonymous_callable || signed_in_only loop
    f := name::regprocedure;
    execute format('alter function %s owner to tallyra_owner', f);
    execute format('revoke all on function %s from public, anon, authenticated, service_role', f);
  end loop;
  foreach name in array anonymous_callable loop
    execute format('grant execute on function %s to anon, authenticated, service_role', name::regprocedure);
  end loop;
  foreach name in array signed_in_only loop
    execute format('grant execute on function %s to authenticated, service_role', name::regprocedure);
  end loop;
end
$$;

alter schema edge owner to tallyra_owner;
grant usage on schema edge to authenticated;

-- Row-level security with no policies: even a role that somehow gained table
-- rights sees no rows. Only the owner (the procedures) reads and writes.
do $$
declare
  t regclass;
begin
  for t in select c.oid::regclass from pg_class c
           where c.relnamespace = 'tallyra'::regnamespace and c.relkind in ('r', 'p') loop
    execute format('alter table %s owner to tallyra_owner', t);
    execute format('alter table %s enable row level security', t);
    execute format('revoke all on table %s from public', t);
  end loop;
end
$$;

-- Procedures whose answers depend on the results data alone: they change only with
-- a publication (or an import of names, students or curricula), so the gateway tags them with the answers version
-- and answers a matching If-None-Match with 304 and no body.
do $$
declare
  name text;
begin
  foreach name in array array[
    'public.fetch_enrollment_years()', 'public.fetch_yc()', 'public.fetch_yd()', 'public.fetch_ycd()',
    'public.check_htno_exists(bigint)', 'public.get_student_data(bigint)',
    'public.semester_done_count(text)', 'public.get_subjects_by_semester(integer,text)',
    'public.fetch_sem_credits(text,text)',
    'public.collegeranking_y(text,text)', 'public.collegeranking_yd(text,text,text)',
    'public.departmentranking_y(text,text)', 'public.departmentranking_yc(text,text,text)',
    'public.studentranking_py(text,text,text)', 'public.studentranking_pyc(text,text,text,text)',
    'public.studentranking_pyd(text,text,text,text)', 'public.studentranking_pycd(text,text,text,text,text)',
    'public.subjectanalytics_y(text,text)', 'public.subjectanalytics_yc(text,text,text)',
    'public.subjectanalytics_yd(text,text,text)', 'public.subjectanalytics_ycd(text,text,text,text)',
    'public.semesterranking_y(text)', 'public.semesterranking_yc(text,text)',
    'public.semesterranking_yd(text,text)', 'public.semesterranking_ycd(text,text,text)',
    'public.studentbody_y(text)', 'public.studentbody_yc(text,text)',
    'public.studentbody_yd(text,text)', 'public.studentbody_ycd(text,text,text)'] loop
    execute format('alter function %s set tallyra.answers = %L', name::regprocedure, 'published');
  end loop;
end
$$;

-- The gateway reads the answers version as its login role, before it takes on the
-- caller's role; nothing else is visible to it here.
create schema if not exists tallyra_gateway authorization tallyra_owner;
revoke all on schema tallyra_gateway from public;
grant usage on schema tallyra_gateway to authenticator;
create function tallyra_gateway.answers_version() returns bigint
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select version from tallyra.answers_version
$$;
alter function tallyra_gateway.answers_version() owner to tallyra_owner;
revoke all on function tallyra_gateway.answers_version() from public;
grant execute on function tallyra_gateway.answers_version() to authenticator;
