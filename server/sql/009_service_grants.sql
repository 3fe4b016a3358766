-- The gateway's auth service works as supabase_auth_admin: full use of the auth tables, insert-only
-- on the analytics events. The API roles get nothing here beyond the helpers of 003.
grant all on all tables in schema auth to supabase_auth_admin;
grant all on all sequences in schema auth to supabase_auth_admin;
alter default privileges in schema auth grant all on tables to supabase_auth_admin;
alter default privileges in schema auth grant all on sequences to supabase_auth_admin;

grant usage on schema analytics to supabase_auth_admin;
grant insert on analytics.events to supabase_auth_admin;
grant usage on sequence analytics.events_id_seq to supabase_auth_admin;
