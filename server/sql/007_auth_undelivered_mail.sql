-- Mails that were due and not sent (the project's hourly quota reached, the mail queue full, a failure
-- while writing one), so that an operator can see how many users waited in vain.
create table if not exists auth.undelivered_mail (
  id        bigserial primary key,
  failed_at timestamptz not null default now(),
  kind      text not null,
  reason    text not null
);
create index if not exists undelivered_mail_failed_at_idx on auth.undelivered_mail (failed_at);
grant all on auth.undelivered_mail to supabase_auth_admin;
grant all on sequence auth.undelivered_mail_id_seq to supabase_auth_admin;
