# Shared by the HTTP load scripts of bench/server (sourced, not run): the stack with its proxy limits
# lifted, a gateway of our own straight on TCP, a signed-in user, and the wrk script that calls
# get_student_data for random students. Expects $repo and $work; defines TALLYRA_* from stack.env.

# Every load client comes from 127.0.0.1, so the stack (by default the bench stack of load-university) is
# restarted with nginx's per-address limits lifted.
restart_stack_for_load() {
  export TALLYRA_STACK_DIR=${TALLYRA_STACK_DIR:-$repo/.local/bench-stack}
  [ -f "$TALLYRA_STACK_DIR/.tallyra-stack" ] || { echo "no stack in $TALLYRA_STACK_DIR; run bench/server/load-university first" >&2; exit 1; }
  "$repo/server/stack" stop >/dev/null
  TALLYRA_PROXY_CONNECTIONS=4000 TALLYRA_PROXY_RATE=100000 TALLYRA_PROXY_BURST=100000 "$repo/server/stack" start >/dev/null
  # shellcheck disable=SC1091
  . "$TALLYRA_STACK_DIR/stack.env"
  export PGHOST=$TALLYRA_PG_HOST PGPORT=$TALLYRA_PG_PORT PGUSER=$TALLYRA_PG_USER PGDATABASE=$TALLYRA_PG_DB
  stack_gateway_pid=$(cat "$TALLYRA_STACK_DIR/gateway.pid")
}

# A gateway of our own on the stack's database, on TCP as before the proxy, in this script's session: the
# stack's gateway runs detached in a session of its own, which the kernel's per-session CPU sharing would
# favour over pgbench on a busy machine. Sets direct_url and direct_pid.
start_direct_gateway() {
  local gateway_bin=${TALLYRA_BUILD_DIR:-$repo/build}/server/gateway/tallyra-gateway
  [ -x "$gateway_bin" ] || { echo "$gateway_bin is missing; build it or set TALLYRA_BUILD_DIR" >&2; exit 1; }
  TALLYRA_JWT_SECRET=$TALLYRA_JWT_SECRET "$gateway_bin" serve --port 0 --ready-file "$work/ready" \
    --db "host=$TALLYRA_PG_HOST port=$TALLYRA_PG_PORT dbname=$TALLYRA_PG_DB" --mailbox-dir "$work/mail" \
    >"$work/gateway.log" 2>&1 &
  direct_pid=$!
  for _ in $(seq 1 100); do [ -s "$work/ready" ] && break; sleep 0.1; done
  [ -s "$work/ready" ] || { cat "$work/gateway.log" >&2; echo "the gateway did not start" >&2; exit 1; }
  direct_url=http://127.0.0.1:$(cat "$work/ready")
}

# A signed-in user's access token, as the app would hold.
sign_in_token() {
  local email token
  email="bench-$(date +%s)-$$@example.com"
  curl -fsS -o /dev/null -H "apikey: $TALLYRA_ANON_KEY" -H "Authorization: Bearer $TALLYRA_SERVICE_ROLE_KEY" \
    -H 'Content-Type: application/json' -d "{\"email\":\"$email\",\"password\":\"bench-password\",\"email_confirm\":true}" \
    "$TALLYRA_URL/auth/v1/admin/users"
  token=$(curl -fsS -H "apikey: $TALLYRA_ANON_KEY" -H 'Content-Type: application/json' \
    -d "{\"email\":\"$email\",\"password\":\"bench-password\"}" "$TALLYRA_URL/auth/v1/token?grant_type=password" |
    sed -n 's/.*"access_token":"\([^"]*\)".*/\1/p')
  [ -n "$token" ] || { echo "could not sign in" >&2; exit 1; }
  echo "$token"
}

# wrk script calling get_student_data for the hall ticket numbers in $work/htno; its summary line is
# "RESULT <requests/s> <p50 ms> <p99 ms> <errors>". With a second argument each client waits a random
# 0 to twice that many ms before each call (a student between clicks), so that many clients offer a
# chosen rate instead of calling as fast as they are answered.
write_student_lua() {
  local token=$1 think_ms=${2:-}
  {
    echo 'local htno = {'
    sed 's/.*/  "&",/' "$work/htno"
    echo '}'
    cat <<LUA
wrk.method = "POST"
wrk.headers["apikey"] = "$TALLYRA_ANON_KEY"
wrk.headers["Authorization"] = "Bearer $token"
wrk.headers["Content-Type"] = "application/json"
request = function()
  local h = htno[math.random(#htno)]
  return wrk.format(nil, "/rest/v1/rpc/get_student_data", nil, '{"htno_input": ' .. h .. '}')
end
$([ -n "$think_ms" ] && echo "delay = function() return math.random(0, 2 * $think_ms) end")
done = function(summary, latency, requests)
  io.write(string.format("RESULT %.0f %.2f %.2f %d\n", summary.requests / (summary.duration / 1e6),
    latency:percentile(50) / 1000, latency:percentile(99) / 1000, summary.errors.status + summary.errors.connect + summary.errors.read + summary.errors.timeout))
end
LUA
  } >"$work/student.lua"
}
