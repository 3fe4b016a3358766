-- The interval between two mails of a kind to one address. It is kept for every address asked about,
-- known or not, so that /signup, /recover and /resend answer alike whether an account exists; rows
-- older than the interval mean nothing and are deleted as mail goes out.
create table if not exists auth.mail_requests (
  email         text not null,
  kind          text not null,
  requested_at  timestamptz not null default now(),
  primary key (email, kind)
);
create index if not exists mail_requests_requested_at_idx on auth.mail_requests (requested_at);
grant all on auth.mail_requests to supabase_auth_admin;
