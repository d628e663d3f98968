#pragma once

#include "CoreMinimal.h"
#include "AggregateTick/ZRNAggregateTickHandle.h"
#include "AggregateTick/ZRNAggregateTickHandler.h"
#include "AggregateTick/ZRNSimpleComponentAggregateTickHandler.h"
#include "Components/ActorComponent.h"
#include "AggregateTickTestTypes.generated.h"

// An object ticked by UAggregateTickTestHandler: what each pass did to it.
UCLASS()
class UAggregateTickTestObject : public UObject
{
	GENERATED_BODY()

public:
	int32 Seed = 0;
	// Written by the parallel pass, read by the game-thread pass of the same frame.
	double ParallelResult = 0.0;
	int32 ParallelTicks = 0;
	// What the parallel pass read of the world (UAggregateTickTestHandler::WorldValue).
	float SeenWorldValue = 0.f;
	int32 GameThreadTicks = 0;
	float LastDeltaTime = 0.f;
	FZRNAggregateTickHandle Handle;
	// Run by the object's next parallel tick, on a worker.
	TFunction<void(UAggregateTickTestObject&)> OnParallelTick;
	// Run by the object's next game-thread tick.
	TFunction<void(UAggregateTickTestObject&)> OnGameThreadTick;
};

UCLASS()
class UAggregateTickTestHandler : public UZRNAggregateTickHandler
{
	GENERATED_BODY()

public:
	virtual void PrepareParallelTick(float DeltaTime) override { PreparedWorldValue = WorldValue; }
	virtual void ParallelTick(const TZRNAggregateTickObjectView<UObject>& Objects) override;
	virtual void GameThreadTick(const TZRNAggregateTickObjectView<UObject>& Objects) override;
	virtual UClass* GetObjectClass() const override { return UAggregateTickTestObject::StaticClass(); }

	// Shared state of the world the game thread changes; workers read the prepared copy.
	static float WorldValue;
	float PreparedWorldValue = 0.f;
};

// A component that counts its TickComponent calls.
UCLASS()
class UAggregateTickTestComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override
	{
		++Ticks;
		TotalDeltaTime += DeltaTime;
	}

	int32 Ticks = 0;
	float TotalDeltaTime = 0.f;
};

// A component whose primary tick (every 0.06 s) moves to the simple aggregate handler, as the
// game's aggregate-ticked components do.
UCLASS()
class UAggregateTickMovedTestComponent : public UAggregateTickTestComponent
{
	GENERATED_BODY()

public:
	UAggregateTickMovedTestComponent()
	{
		PrimaryComponentTick.bCanEverTick = true;
		PrimaryComponentTick.TickInterval = 0.06f;
	}

	virtual void RegisterComponentTickFunctions(bool bRegister) override
	{
		UAggregateTickTestComponent::RegisterComponentTickFunctions(bRegister);
		Handle.Unregister();
		if (bRegister)
		{
			Handle = UZRNSimpleComponentAggregateTickHandler::RegisterComponent(this);
		}
	}

	FZRNAggregateTickHandle Handle;
};
