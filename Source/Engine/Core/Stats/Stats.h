#pragma once

#include "CoreTypes.h"

// Stat ids and cycle counters. This build keeps no stats: the macros compile to nothing and
// every id is empty.
struct TStatId
{
	bool IsValidStat() const { return false; }
};

#define DECLARE_STATS_GROUP(GroupDesc, GroupId, GroupCat)
#define DECLARE_CYCLE_STAT(CounterName, StatId, GroupId)
#define DECLARE_CYCLE_STAT_EXTERN(CounterName, StatId, GroupId, API)
#define DEFINE_STAT(Stat)
#define DECLARE_DWORD_COUNTER_STAT(CounterName, StatId, GroupId)
#define DECLARE_DWORD_ACCUMULATOR_STAT(CounterName, StatId, GroupId)
#define DECLARE_FLOAT_COUNTER_STAT(CounterName, StatId, GroupId)
#define DECLARE_MEMORY_STAT(CounterName, StatId, GroupId)
#define SCOPE_CYCLE_COUNTER(Stat)
#define QUICK_SCOPE_CYCLE_COUNTER(Stat)
#define CONDITIONAL_SCOPE_CYCLE_COUNTER(Stat, bCondition)
#define SET_DWORD_STAT(Stat, Amount)
#define INC_DWORD_STAT(Stat)
#define DEC_DWORD_STAT(Stat)
#define INC_DWORD_STAT_BY(Stat, Amount)
#define SET_FLOAT_STAT(Stat, Amount)
#define TRACE_CPUPROFILER_EVENT_SCOPE(Name)
#define GET_STATID(Stat) (TStatId())
#define RETURN_QUICK_DECLARE_CYCLE_STAT(StatId, GroupId) return TStatId()
