-- Extensions live in their own schema, as on the hosted service; pgcrypto hashes passwords (bcrypt).
create schema if not exists extensions;
create extension if not exists pgcrypto with schema extensions;
grant usage on schema extensions to anon, authenticated, service_role, supabase_auth_admin;
