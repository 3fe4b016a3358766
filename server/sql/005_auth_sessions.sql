-- Sessions and their refresh tokens. The database never holds a usable token: a token is an HMAC of
-- the row's nonce under a key only the gateway has (so the gateway can hand out the same child again
-- within the reuse window), and it is looked up by its SHA-256. Each refresh revokes the presented token and issues a child, so a
-- session's tokens form a chain; presenting a revoked one (outside the short reuse window granted to
-- the immediate parent of the live token) revokes the whole chain.
create table if not exists auth.sessions (
  id           uuid primary key default gen_random_uuid(),
  user_id      uuid not null references auth.users (id) on delete cascade,
  aal          text not null default 'aal1',
  amr_method   text not null,                -- how the session began: password, otp, recovery, pkce
  created_at   timestamptz not null default now(),
  updated_at   timestamptz not null default now(),
  refreshed_at timestamptz,
  not_after    timestamptz
);
create index if not exists sessions_user_id_idx on auth.sessions (user_id);

create table if not exists auth.refresh_tokens (
  id         bigserial primary key,
  token_hash text not null unique,
  nonce      text not null,
  user_id    uuid not null references auth.users (id) on delete cascade,
  session_id uuid not null references auth.sessions (id) on delete cascade,
  parent_id  bigint references auth.refresh_tokens (id) on delete cascade,
  revoked    boolean not null default false,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);
create index if not exists refresh_tokens_session_idx on auth.refresh_tokens (session_id, revoked);
create index if not exists refresh_tokens_parent_idx on auth.refresh_tokens (parent_id);
