-- Password attempts per account, so that guessing is bounded whatever addresses the guesses come from.
-- An attempt is counted before its password is checked (parallel guesses cannot slip past the bound)
-- and the count is cleared by a right password; once an address has used its attempts, its window
-- must end before another is taken. Kept for every address tried, known or not, so that being refused
-- does not tell whether an account exists; rows of ended windows mean nothing and are deleted.
create table if not exists auth.password_attempts (
  email        text primary key,
  attempts     integer not null default 1,
  window_start timestamptz not null default now()
);
create index if not exists password_attempts_window_start_idx on auth.password_attempts (window_start);
grant all on auth.password_attempts to supabase_auth_admin;
