/*
 * Collects generated points under a fixed cap, then hands them to the query as items; the static
 * helpers share the warning and the binding step among generators.
 */
#include "Game/AI/EnvQuery/EnvQueryGeneratedPoints.h"

#include "DataProviders/AIDataProvider.h"
#include "EnvironmentQuery/EnvQueryTypes.h"
#include "Quillark.h"

FEnvQueryGeneratedPoints::FEnvQueryGeneratedPoints(const UObject& InGenerator, int64 Expected)
	: Generator(InGenerator)
{
	// Clamped in 64 bits before narrowing: an Expected of 5000000000 reserves 4096, a negative one
	// 0.
	Points.Reserve(static_cast<int32>(FMath::Clamp<int64>(Expected, 0, MaxItems)));
}

bool FEnvQueryGeneratedPoints::Add(const FVector& Point)
{
	// The 4096th point is still stored; the 4097th is refused and warned about.
	if (!IsFull())
	{
		Points.Add(Point);
		return true;
	}
	WarnCapped(Generator);
	return false;
}

void FEnvQueryGeneratedPoints::WarnCapped(const UObject& Generator)
{
	// Once per generator asset: a query that runs every second must not flood the log.
	static TSet<FString> Warned;
	const FString Name = Generator.GetPathName();
	if (!Warned.Contains(Name))
	{
		Warned.Add(Name);
		UE_LOG(LogQuillark, Warning, TEXT("%s: its settings ask for more than %d points; the rest are not generated"), *Name, MaxItems);
	}
}

void FEnvQueryGeneratedPoints::Store(FEnvQueryInstance& QueryInstance) const
{
	QueryInstance.ReserveItemLocations(Points.Num());
	for (const FVector& Point : Points)
	{
		QueryInstance.AddItemLocation(Point);
	}
}

// Settings bound to a data provider need this before GetValue. The pointers are used only during
// the call.
void FEnvQueryGeneratedPoints::BindAll(const FEnvQueryInstance& QueryInstance, std::initializer_list<const FAIDataProviderValue*> Values)
{
	const UObject* Owner = QueryInstance.Owner.Get();
	for (const FAIDataProviderValue* Value : Values)
	{
		Value->BindData(Owner, QueryInstance.QueryID);
	}
}
