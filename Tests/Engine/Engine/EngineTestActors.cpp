/*
 * Test actors and components that write their begin play, tick and similar calls to one shared
 * log, so that a test can check the order in which a world made them. The actor's hooks run after
 * the log entry, which lets a test act from inside a call.
 */
#include "EngineTestActors.h"

TArray<FString>& EngineTestLog()
{
	// One log for the whole process, made on first use; the world fixture empties it before and
	// after each test.
	static TArray<FString> Log;
	return Log;
}

ATestTickActor::ATestTickActor()
{
	PrimaryActorTick.bCanEverTick = true;
}

void ATestTickActor::BeginPlay()
{
	Super::BeginPlay();
	EngineTestLog().Add(Label + TEXT(".BeginPlay"));
	if (OnBeginPlayHook)
	{
		OnBeginPlayHook(*this);
	}
}

void ATestTickActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Stored before the hook runs, so the hook can already read the reason.
	LastEndPlayReason = EndPlayReason;
	EngineTestLog().Add(Label + TEXT(".EndPlay"));
	if (OnEndPlayHook)
	{
		OnEndPlayHook(*this);
	}
	Super::EndPlay(EndPlayReason);
}

void ATestTickActor::OnConstruction(const FTransform& Transform)
{
	// Copies the value as it stands during construction, which shows whether a deferred spawn set
	// it in time; -1 means that construction has not run.
	ValueSeenAtConstruction = SpawnValue;
}

void ATestTickActor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	TickDeltas.Add(DeltaSeconds);
	EngineTestLog().Add(Label + TEXT(".Tick"));
	if (OnTickHook)
	{
		OnTickHook(*this);
	}
}

void ATestTickActor::TickSecondary(float DeltaSeconds)
{
	SecondaryDeltas.Add(DeltaSeconds);
	EngineTestLog().Add(Label + TEXT(".TickSecondary"));
}

void ATestTickActor::OnTimer()
{
	++TimerCalls;
	EngineTestLog().Add(Label + TEXT(".Timer"));
}

UTestTickComponent::UTestTickComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UTestTickComponent::BeginPlay()
{
	Super::BeginPlay();
	++BeginPlayCount;
	EngineTestLog().Add(Label + TEXT(".BeginPlay"));
}

void UTestTickComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	EngineTestLog().Add(Label + TEXT(".TickComponent"));
}

void UTestTickComponent::TickComponentSecondary(float DeltaTime, ELevelTick TickType, FActorComponentSecondaryTickFunction* ThisTickFunction)
{
	EngineTestLog().Add(Label + TEXT(".TickComponentSecondary"));
}
