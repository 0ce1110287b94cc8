"""Statistics of a sweep: intervals for win rates, quantiles and the sequential test that
compares two builds."""
import math

# Two-sided 95 %: the normal quantile.
Z95 = 1.959963984540054


def wilson(wins, n, z=Z95):
    """Wilson score interval of a proportion (low, high); (0, 1) for no runs."""
    if n <= 0:
        return 0.0, 1.0
    p = wins / n
    d = 1 + z * z / n
    centre = (p + z * z / (2 * n)) / d
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / d
    return max(0.0, centre - half), min(1.0, centre + half)


def quantile(values, q):
    """The q-quantile (0..1) by linear interpolation between order statistics (the
    'type 7' rule of most statistics packages); None for no values."""
    v = sorted(values)
    if not v:
        return None
    pos = (len(v) - 1) * q
    lo = math.floor(pos)
    hi = math.ceil(pos)
    return v[lo] + (v[hi] - v[lo]) * (pos - lo)


def median(values):
    return quantile(values, 0.5)


def difference_interval(w1, n1, w2, n2, z=Z95):
    """Newcombe's interval (method 10, from two Wilson intervals) of p2 - p1."""
    p1 = w1 / n1 if n1 else 0.0
    p2 = w2 / n2 if n2 else 0.0
    l1, u1 = wilson(w1, n1, z)
    l2, u2 = wilson(w2, n2, z)
    d = p2 - p1
    lo = d - math.sqrt((p2 - l2) ** 2 + (u1 - p1) ** 2)
    hi = d + math.sqrt((u2 - p2) ** 2 + (p1 - l1) ** 2)
    return d, lo, hi


def sprt_paired(pairs, delta=0.03, alpha=0.05, beta=0.05):
    """Wald's sequential test on the runs two builds played from the same seeds.

    pairs: (won_a, won_b) per seed, in seed order. Each seed gives x = won_b - won_a (-1,
    0 or 1); H0: the mean of x is 0 (no change), H1: it is +delta or -delta (each side
    tested at alpha / 2, so the two-sided error stays alpha), with x taken as normal with
    the variance seen so far (the share of seeds the builds disagree on, at least delta:
    a change of delta needs that many). After k seeds with sum S the log likelihood ratio
    of a side is (+-S * delta - k * delta^2 / 2) / variance; the walk stops at the first
    seed where a side crosses log((1 - beta) / (alpha / 2)) (that side: 'easier' or
    'harder') or both are below log(beta / (1 - alpha / 2)) ('no change'). Returns a dict
    with the decision ('undecided' when the seeds run out first), the larger log ratio,
    the bounds and the seed count it stopped at."""
    upper = math.log((1 - beta) / (alpha / 2))
    lower = math.log(beta / (1 - alpha / 2))
    n = len(pairs)
    result = {"seeds": n, "b_only": sum(1 for a, b in pairs if b and not a),
              "a_only": sum(1 for a, b in pairs if a and not b), "upper": upper,
              "lower": lower, "llr": 0.0, "decision": "undecided", "stopped_at": None}
    total = disc = 0
    up = down = 0.0
    for k, (a, b) in enumerate(pairs, 1):
        x = int(bool(b)) - int(bool(a))
        total += x
        disc += x != 0
        var = max(disc / k, delta)
        up = (total * delta - k * delta * delta / 2) / var
        down = (-total * delta - k * delta * delta / 2) / var
        if up >= upper:
            result.update(llr=up, decision="easier", stopped_at=k)
            return result
        if down >= upper:
            result.update(llr=down, decision="harder", stopped_at=k)
            return result
        if up <= lower and down <= lower:
            result.update(llr=max(up, down), decision="no change", stopped_at=k)
            return result
    result["llr"] = max(up, down)
    return result


def sprt_independent(w1, n1, w2, n2, delta=0.03, alpha=0.05, beta=0.05):
    """The same question when the two sets of runs share no seeds: a sequential test
    needs an order, which unpaired records lack, so this gives the log likelihood ratio
    of the whole samples under a normal approximation of the difference (H0: 0, H1:
    +-delta) against Wald's bounds. Decision as for sprt_paired."""
    upper = math.log((1 - beta) / (alpha / 2))
    lower = math.log(beta / (1 - alpha / 2))
    out = {"seeds": None, "upper": upper, "lower": lower, "decision": "undecided"}
    if not n1 or not n2:
        out["llr"] = 0.0
        return out
    p1, p2 = w1 / n1, w2 / n2
    p = (w1 + w2) / (n1 + n2)
    var = max(p * (1 - p) * (1 / n1 + 1 / n2), 1e-12)
    d = p2 - p1
    up = (d * delta - delta * delta / 2) / var
    down = (-d * delta - delta * delta / 2) / var
    out["llr"] = max(up, down)
    if up >= upper:
        out["decision"] = "easier"
    elif down >= upper:
        out["decision"] = "harder"
    elif up <= lower and down <= lower:
        out["decision"] = "no change"
    return out
