# Sourced by the benchmarks' run scripts once stack.env is loaded: makes a confirmed user on the stack for
# this run and exports TALLYRA_BENCH_EMAIL and TALLYRA_BENCH_PASSWORD, with which StackWindow signs in.
export TALLYRA_BENCH_PASSWORD=bench-pass-1
export TALLYRA_BENCH_EMAIL="bench-$$-$(date +%s)@example.com"
curl -sf -o /dev/null -X POST "$TALLYRA_URL/auth/v1/admin/users" -H "apikey: $TALLYRA_SERVICE_ROLE_KEY" \
  -H "Authorization: Bearer $TALLYRA_SERVICE_ROLE_KEY" -H "Content-Type: application/json" \
  -d "{\"email\":\"$TALLYRA_BENCH_EMAIL\",\"password\":\"$TALLYRA_BENCH_PASSWORD\",\"email_confirm\":true}"
