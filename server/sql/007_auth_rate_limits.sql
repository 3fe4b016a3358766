-- Book-keeping for the limits on sending mail: the project-wide hourly quota counts this log (the
-- per-address interval is kept in auth.mail_requests).
create table if not exists auth.mail_log (
  id         bigserial primary key,
  sent_at    timestamptz not null default now(),
  recipient  text not null,
  kind       text not null
);
create index if not exists mail_log_sent_at_idx on auth.mail_log (sent_at);
