#pragma once

#include "CoreMinimal.h"

struct FAIDataProviderValue;
struct FEnvQueryInstance;

/**
 * The points a generator of this module lays, in generation order, before they become items.
 * Content's counts (rows, yaws, rings, points) multiply, so the set stops at MaxItems: a query
 * asset with a stray count costs a bounded query and one warning, never a hang. Generators test
 * IsFull in their loops so a huge count stops at once.
 */
struct QUILLARK_API FEnvQueryGeneratedPoints
{
	static constexpr int32 MaxItems = 4096;

	// Reserves room for Expected points (at most MaxItems); Generator names the warning.
	FEnvQueryGeneratedPoints(const UObject& Generator, int64 Expected);

	// Appends the point; false (and a warning, once per generator) once the cap is reached.
	bool Add(const FVector& Point);
	bool IsFull() const { return Points.Num() >= MaxItems; }

	// One point item per point, in order, after a single reservation of item data.
	void Store(FEnvQueryInstance& QueryInstance) const;

	// Warns, once per generator, that its settings ask for more than MaxItems points.
	static void WarnCapped(const UObject& Generator);

	// Binds each setting to the query's owner and id, as every generator does before reading them.
	static void BindAll(const FEnvQueryInstance& QueryInstance, std::initializer_list<const FAIDataProviderValue*> Values);

	TArray<FVector> Points;

private:
	const UObject& Generator;
};
