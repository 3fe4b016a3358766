-- What the hot standbys need of the schema. The gateway sends the calls of procedures that only read to
-- the standbys, which replay the primary's changes a moment after they commit.

-- A procedure that reads back what its caller has just written is read on the primary: whether the
-- edge function has prepared the caller (check_x_real, asked right after update_source).
alter function public.check_x_real(text) set tallyra.reads = 'primary';

-- A publication retires the old slices once no reader holds a snapshot from before its switch: the
-- standbys' readers too. Each streaming standby reports the oldest snapshot its readers hold (hot standby
-- feedback) into its replication slot, so a standby that has not replayed the switch yet, or has a reader
-- from before it, holds the retirement back as a reader of the primary does. A standby that is not
-- streaming has no reader to protect.
create or replace function tallyra.wait_for_older_snapshots(patience interval) returns void
language plpgsql set search_path = pg_catalog, tallyra, pg_temp as $$
declare
  switched xid := xid((select switched_by from publication order by generation desc limit 1));
  deadline timestamptz := clock_timestamp() + patience;
begin
  if switched is null then
    return;
  end if;
  loop
    perform pg_stat_clear_snapshot();
    exit when not exists (select 1 from pg_stat_activity
                          where pid <> pg_backend_pid() and backend_xmin is not null
                            and age(backend_xmin) >= age(switched))
          and not exists (select 1 from pg_replication_slots
                          where active and xmin is not null and age(xmin) >= age(switched));
    if clock_timestamp() > deadline then
      raise exception 'readers still hold snapshots from before the publication';
    end if;
    perform pg_sleep(0.02);
  end loop;
end
$$;
