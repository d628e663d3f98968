#pragma once

#include "CoreTypes.h"

// Logs how long its scope took, under a label, when the condition held at its start.
class CORE_API FConditionalScopeLogTime
{
public:
	FConditionalScopeLogTime(bool bCondition, const TCHAR* InName);
	~FConditionalScopeLogTime();

	FConditionalScopeLogTime(const FConditionalScopeLogTime&) = delete;
	FConditionalScopeLogTime& operator=(const FConditionalScopeLogTime&) = delete;

private:
	const TCHAR* Name;
	double StartTime;
};

#define CONDITIONAL_SCOPE_LOG_TIME_PASTE_INNER(A, B) A##B
#define CONDITIONAL_SCOPE_LOG_TIME_PASTE(A, B) CONDITIONAL_SCOPE_LOG_TIME_PASTE_INNER(A, B)
#define CONDITIONAL_SCOPE_LOG_TIME(bCondition, Name) \
	FConditionalScopeLogTime CONDITIONAL_SCOPE_LOG_TIME_PASTE(ScopeLogTime_, __LINE__)((bCondition), (Name))
