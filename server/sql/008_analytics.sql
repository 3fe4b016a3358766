-- Events received by the local measurement-protocol collector, one row per event, so that tests and
-- developers can see what the app reported.
create schema if not exists analytics;

create table if not exists analytics.events (
  id               bigserial primary key,
  received_at      timestamptz not null default now(),
  firebase_app_id  text,
  measurement_id   text,
  app_instance_id  text,
  client_id        text,
  user_id          text,
  name             text not null,
  params           jsonb not null default '{}',
  timestamp_micros bigint
);
create index if not exists events_received_at_idx on analytics.events (received_at);
create index if not exists events_name_idx on analytics.events (name);
