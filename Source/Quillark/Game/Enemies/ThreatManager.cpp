#include "Game/Enemies/ThreatManager.h"

#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"

namespace
{
constexpr int32 SectorCount = 30;
constexpr float FadeRate = 10.f;
}

UThreatManager::UThreatManager()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	PrimaryComponentTick.TickGroup = TG_StartPhysics;
}

UThreatManager* UThreatManager::Get(const UObject* WorldContextObject)
{
	if (!IsValid(WorldContextObject))
	{
		return nullptr;
	}
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	return GameState != nullptr ? GameState->FindComponentByClass<UThreatManager>() : nullptr;
}

void UThreatManager::BeginPlay()
{
	Super::BeginPlay();
	NumSteps = SectorCount;
	AngleStep = 2.f * PI / SectorCount;
	for (TArray<float>& Buffer : LevelBuffers)
	{
		Buffer.Init(0.f, NumBands * NumSteps);
	}
	LastUpdateTimes.Init(0.f, NumBands * NumSteps);
	CachedPlayerController = UGameplayStatics::GetPlayerController(this, 0);
}

void UThreatManager::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	LastUpdateTimes.Reset();
}

void UThreatManager::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	TArray<float>& Filling = LevelBuffers[WriteIndex];
	Filling.Init(0.f, NumBands * NumSteps);
	TrackThreats(DeltaTime);
	HoldOrFadeStaleLevels(DeltaTime);
	WriteIndex = 1 - WriteIndex;
}

void UThreatManager::WriteLevel(int32 Entry, float Weight)
{
	TArray<float>& Filling = LevelBuffers[WriteIndex];
	if (!Filling.IsValidIndex(Entry) || !LastUpdateTimes.IsValidIndex(Entry))
	{
		return;
	}
	Filling[Entry] = FMath::Max(Filling[Entry], Weight);
	LastUpdateTimes[Entry] = GetWorld() ? static_cast<float>(GetWorld()->GetTimeSeconds()) : 0.f;
}

void UThreatManager::HoldOrFadeStaleLevels(float DeltaTime)
{
	if (DataFadeOutDelay <= 0.f || GetWorld() == nullptr)
	{
		return;
	}
	TArray<float>& Filling = LevelBuffers[WriteIndex];
	const TArray<float>& Previous = LevelBuffers[1 - WriteIndex];
	const float Now = static_cast<float>(GetWorld()->GetTimeSeconds());
	for (int32 Entry = 0; Entry < Filling.Num() && Entry < Previous.Num() && Entry < LastUpdateTimes.Num(); ++Entry)
	{
		float& Weight = Filling[Entry];
		if (Weight == 0.f)
		{
			Weight = Previous[Entry];
		}
		if (Weight > 0.f && Now - LastUpdateTimes[Entry] >= DataFadeOutDelay)
		{
			Weight -= Weight * DeltaTime * FadeRate;
			Weight = Weight < 1e-8f ? 0.f : Weight;
		}
	}
}
