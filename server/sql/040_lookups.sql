-- Lookup lists for the enrolment pages and the analytics filters, the hall
-- ticket check and the report of a missing number. Callable before sign-in.
-- Key and element order is display order: years ascending, names alphabetical.

-- A hall ticket number sent as a JSON number, back to its 12-digit text.
create function tallyra.htno_text(n bigint) returns text
language sql immutable parallel safe as $$
  select case when n between 0 and 999999999999 then lpad(n::text, 12, '0') end
$$;

create function tallyra.parse_year(t text) returns smallint
language sql immutable parallel safe as $$
  select case when t ~ '^\s*20[0-9]{2}\s*$' then trim(t)::smallint end
$$;

create function public.fetch_enrollment_years() returns json
language sql stable security definer
set search_path = pg_catalog, tallyra, pg_temp
as $$
  select coalesce(json_agg(year::text order by year), '[]')
  from group_size where college = '' and branch = ''
$$;

create function public.fetch_yc() returns json
language sql stable security definer
set search_path = pg_catalog, tallyra, pg_temp
as $$
  select coalesce(json_object_agg(year::text, colleges order by year), '{}')
  from (
    select g.year, json_agg(college_label(c.code, c.name) order by college_label(c.code, c.name)) as colleges
    from group_size g join college c on c.code = g.college
    where g.college <> '' and g.branch = ''
    group by g.year
  ) t
$$;

create function public.fetch_yd() returns json
language sql stable security definer
set search_path = pg_catalog, tallyra, pg_temp
as $$
  select coalesce(json_object_agg(year::text, departments order by year), '{}')
  from (
    select g.year, json_agg(d.name order by d.name) as departments
    from group_size g join department d on d.branch = g.branch
    where g.college = '' and g.branch <> ''
    group by g.year
  ) t
$$;

-- year → college → department → the first nine digits of that group's hall ticket numbers.
create function public.fetch_ycd() returns json
language sql stable security definer
set search_path = pg_catalog, tallyra, pg_temp
as $$
  select coalesce(json_object_agg(year::text, colleges order by year), '{}')
  from (
    select year, json_object_agg(label, departments order by label) as colleges
    from (
      select g.year, college_label(c.code, c.name) as label,
             json_object_agg(d.name, c.code || lpad((g.year - 2000)::text, 2, '0') || d.branch
                             order by d.name) as departments
      from group_size g
      join college c on c.code = g.college
      join department d on d.branch = g.branch
      group by g.year, c.code, c.name
    ) per_college
    group by year
  ) per_year
$$;

create function public.check_htno_exists(htno_input bigint) returns json
language sql stable security definer
set search_path = pg_catalog, tallyra, pg_temp
as $$
  select json_build_object('status', s.id is not null, 'Name', s.name)
  from (select tallyra.htno_text(htno_input) as htno) q
  left join student s on s.htno = q.htno
$$;

-- Numbers users could not find, for the maintainers to check. One row per
-- number, so repeated reports only count up.
create table tallyra.missing_htno (
  htno              text primary key check (htno ~ '^[0-9]{12}$'),
  report_count      integer not null default 1,
  first_reported_at timestamptz not null default now(),
  last_reported_at  timestamptz not null default now()
);
alter table tallyra.missing_htno owner to tallyra_owner;

create function public.insert_missing_htno(htno_input text) returns json
language plpgsql volatile security definer
set search_path = pg_catalog, tallyra, pg_temp
as $$
declare
  n text := trim(htno_input);
begin
  if n is null or n !~ '^[0-9]{12}$' then
    raise exception 'A hall ticket number has exactly 12 digits';
  end if;
  if exists (select 1 from student where htno = n) then
    return json_build_object('status', 'exists');
  end if;
  -- Only numbers of a known college, year and department can be reported: it
  -- keeps the list to what enrolment can produce.
  if not exists (select 1 from group_size g
                 where g.college = substr(n, 1, 4) and g.year = 2000 + substr(n, 5, 2)::smallint
                   and g.branch = substr(n, 7, 3)) then
    raise exception 'No college, year and department match hall ticket number %', n;
  end if;
  insert into missing_htno as m (htno) values (n)
  on conflict (htno) do update
    set report_count = m.report_count + 1, last_reported_at = now();
  return json_build_object('status', 'reported');
end
$$;
