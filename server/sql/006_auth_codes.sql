-- One-time codes sent by e-mail, and PKCE flow states.
--
-- A mail carries a six-digit code and a link token. Neither is stored: the code as a keyed hash
-- (HMAC with a key only the gateway holds, because six digits are too few to survive a plain hash),
-- the link token as its SHA-256. One live code per user and kind: sending a new one replaces the old.
-- A code expires, and after a bounded number of wrong attempts it is voided.
create table if not exists auth.flow_state (
  id                    uuid primary key default gen_random_uuid(),
  user_id               uuid references auth.users (id) on delete cascade,
  code_challenge        text not null,
  code_challenge_method text not null check (code_challenge_method in ('s256', 'plain')),
  authentication_method text not null check (authentication_method in ('email/signup', 'recovery')),
  auth_code_hash        text unique,         -- SHA-256 of the code handed out by the e-mail link
  auth_code_issued_at   timestamptz,
  created_at            timestamptz not null default now(),
  updated_at            timestamptz not null default now()
);
create index if not exists flow_state_user_idx on auth.flow_state (user_id);

create table if not exists auth.one_time_tokens (
  id            uuid primary key default gen_random_uuid(),
  user_id       uuid not null references auth.users (id) on delete cascade,
  token_type    text not null check (token_type in ('confirmation', 'recovery')),
  code_hash     text not null,
  link_hash     text not null unique,
  relates_to    text not null,               -- the address the mail went to
  redirect_to   text,
  flow_state_id uuid references auth.flow_state (id) on delete set null,
  attempts      integer not null default 0,
  created_at    timestamptz not null default now(),
  expires_at    timestamptz not null,
  unique (user_id, token_type)
);
