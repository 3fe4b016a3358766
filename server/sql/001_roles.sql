-- Roles of the hosted backend, recreated for the local stack.
-- A hosted project already has all of 001-009 (roles, auth schema, extensions); these files only
-- build the same ground locally, and every statement is written so that running it twice is harmless.
--
--   anon           requests made with the anonymous key (no signed-in user)
--   authenticated  requests made with a user's access token
--   service_role   trusted server-side requests; bypasses row-level security
--   authenticator  the gateway's login for procedure calls; it owns nothing and switches to one of the
--                  three roles above per request, as the hosted REST service does
--   supabase_auth_admin  the gateway's login for the auth service: owns the auth tables
do $$
begin
  if not exists (select from pg_roles where rolname = 'anon') then
    create role anon nologin noinherit;
  end if;
  if not exists (select from pg_roles where rolname = 'authenticated') then
    create role authenticated nologin noinherit;
  end if;
  if not exists (select from pg_roles where rolname = 'service_role') then
    create role service_role nologin noinherit bypassrls;
  end if;
  if not exists (select from pg_roles where rolname = 'authenticator') then
    create role authenticator login noinherit;
  end if;
  if not exists (select from pg_roles where rolname = 'supabase_auth_admin') then
    create role supabase_auth_admin login noinherit;
  end if;
end
$$;

grant anon, authenticated, service_role to authenticator;

grant usage on schema public to anon, authenticated, service_role;

-- The hosted project grants the API roles everything created in public by default and relies on
-- row-level security and explicit revokes for protection. Mirror that, so that migrations written
-- here behave the same when deployed there: a procedure that must not be callable by anon needs
-- `revoke execute on function ... from public, anon`.
alter default privileges in schema public grant all on tables to anon, authenticated, service_role;
alter default privileges in schema public grant all on functions to anon, authenticated, service_role;
alter default privileges in schema public grant all on sequences to anon, authenticated, service_role;
