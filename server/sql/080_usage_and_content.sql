-- Per-user usage counters, the "prepared user" check behind check_x_real and the
-- update_source edge function, announcement banners and the developers' profiles.

-- Created by the migrating user, which may reference auth.users, and handed to
-- tallyra_owner with everything else in 090.

-- A signed-in user the backend has prepared (by the update_source edge function).
create table tallyra.app_user (
  uid          uuid primary key references auth.users (id) on delete cascade,
  prepared_at  timestamptz not null default now(),
  last_seen_at timestamptz not null default now()
);

-- The features the client counts; anything else is refused.
create table tallyra.feature (
  name text primary key
);
insert into tallyra.feature (name) values
  ('app_launch'), ('login'), ('macos'), ('gender_ratio'), ('subject_analytics'),
  ('semester_analytics'), ('student_ranking'), ('department_ranking'), ('college_ranking'),
  ('search_results'), ('cgpa_calculator'), ('sgpa_calculator'), ('about'), ('developers'),
  ('share'), ('logout'), ('search_htno'), ('compare_students');

create table tallyra.feature_usage (
  uid          uuid not null references auth.users (id) on delete cascade,
  feature      text not null references tallyra.feature,
  count        bigint not null default 0,
  htno         text check (htno ~ '^[0-9]{12}$'),  -- the student's own number; null for other users
  last_used_at timestamptz not null default now(),
  primary key (uid, feature)
);

set role tallyra_owner;

create table tallyra.banner (
  id            integer generated always as identity primary key,
  image         text not null,          -- storage path (bucket/file) or an absolute http(s) address
  redirect_url  text not null default '',
  display_order integer not null default 0,
  active_from   timestamptz not null default '-infinity',
  active_until  timestamptz not null default 'infinity'
);

create table tallyra.developer (
  key           text primary key,       -- the fixed key the client knows this developer by
  display_order integer not null,
  pic           text,                   -- storage path or absolute address
  name          text,
  github        text,
  linkedin      text
);

reset role;

-- The signed-in caller: auth.uid(), read the way auth.uid() reads it (the
-- verified token's "sub" in request.jwt.claims), so the owner role needs no
-- rights in the auth schema.
create function tallyra.caller_uid() returns uuid
language sql stable as $$
  select coalesce(nullif(current_setting('request.jwt.claim.sub', true), ''),
                  (nullif(current_setting('request.jwt.claims', true), '')::jsonb ->> 'sub'))::uuid
$$;

-- The uid a procedure was given must be the signed-in caller's own.
create function tallyra.require_caller(claimed text) returns uuid
language plpgsql stable set search_path = pg_catalog, tallyra, pg_temp as $$
declare
  caller uuid := caller_uid();
begin
  if caller is null then
    raise exception 'Sign in to use this' using errcode = '42501';
  end if;
  if claimed is null or lower(trim(claimed)) <> caller::text then
    raise exception 'The uid does not belong to the signed-in user' using errcode = '42501';
  end if;
  return caller;
end
$$;

-- Public address of a file in storage; absolute addresses pass unchanged.
create function tallyra.storage_url(ref text) returns text
language sql stable as $$
  select case when ref is null or ref ~* '^https?://' then ref
              else coalesce(rtrim(current_setting('tallyra.public_url', true), '/'), '')
                   || '/storage/v1/object/public/' || ltrim(ref, '/') end
$$;

create function tallyra.count_feature(caller uuid, feature_name text, student_htno text) returns json
language plpgsql volatile set search_path = pg_catalog, tallyra, pg_temp as $$
declare
  n bigint;
begin
  if not exists (select 1 from feature where name = feature_name) then
    raise exception 'Unknown feature "%"', feature_name;
  end if;
  insert into feature_usage as u (uid, feature, count, htno)
  values (caller, feature_name, 1, student_htno)
  on conflict (uid, feature) do update
    set count = u.count + 1, last_used_at = now(), htno = coalesce(excluded.htno, u.htno)
  returning u.count into n;
  return json_build_object('feature', feature_name, 'count', n);
end
$$;

create function public.increment_feature_usage(htno text, uid text, feature_column text) returns json
language plpgsql volatile security definer set search_path = pg_catalog, tallyra, pg_temp as $$
declare
  number text := trim(increment_feature_usage.htno);
begin
  if number is null or number !~ '^[0-9]{12}$' then
    raise exception 'A hall ticket number has exactly 12 digits';
  end if;
  return count_feature(require_caller(increment_feature_usage.uid), feature_column, number);
end
$$;

create function public.increment_feature_usage_non_student(uid text, feature_column text) returns json
language sql volatile security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select count_feature(require_caller(uid), feature_column, null)
$$;

-- True once update_source has prepared the caller.
create function public.check_x_real(uid text) returns boolean
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select exists (select 1 from app_user u where u.uid = caller)
  from require_caller(check_x_real.uid) as caller
$$;

create schema edge;
revoke all on schema edge from public;

-- Prepares the signed-in user: creates his per-user row (idempotent).
create function edge.update_source(p_uid uuid) returns json
language plpgsql volatile security definer set search_path = pg_catalog, tallyra, pg_temp as $$
declare
  caller uuid := require_caller(p_uid::text);
  created boolean;
begin
  insert into app_user as u (uid) values (caller)
  on conflict (uid) do update set last_seen_at = now()
  returning (xmax = 0) into created;
  return json_build_object('uid', caller, 'prepared', true, 'created', created);
end
$$;

create function public.get_active_banners() returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select json_build_object('banners', (
    select json_agg(json_build_object('image_url', storage_url(b.image), 'redirect_url', b.redirect_url)
                    order by b.display_order, b.id)
    from banner b
    where now() >= b.active_from and now() < b.active_until))
$$;

create function public.get_developers_profile() returns json
language sql stable security definer set search_path = pg_catalog, tallyra, pg_temp as $$
  select json_build_object('developers', coalesce((
    select json_object_agg(d.key, json_build_object('pic', storage_url(d.pic), 'name', d.name,
                                                    'github', d.github, 'linkedin', d.linkedin)
                           order by d.display_order, d.key)
    from developer d), '{}'))
$$;
