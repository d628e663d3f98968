#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/HitReactionEffectContainerBase.h"
#include "Async/TaskGraphInterfaces.h"
#include "Game/Components/ArcThrowIndicatorComponent.h"
#include "Game/Enemies/BulletIndicatorComponent.h"
#include "Game/Enemies/ThreatManager.h"
#include "Components/BoxComponent.h"
#include "Game/Components/JudgeBossPlatformOscillationComponent.h"
#include "Game/Animation/EnemyAnimInstance.h"
#include "EnemyBenchmarkTypes.generated.h"

// The ArenaFight room without its referee and enemies (boxes, floor and navigation bounds), loaded
// into World.
void LoadArenaFightRoom(UWorld* World);

// The enemy perception with its candidate list and current target in a benchmark's hands.
UCLASS()
class UTargetSortBenchmarkPerception : public UCorvainEnemyPerceptionComponent
{
	GENERATED_BODY()

public:
	TArray<FTargetInfo>& Candidates() { return TargetInformation; }
	void SetCurrentTarget(AActor* Target, float ChangeTime)
	{
		TargetActor = Target;
		LastTargetChangeTime = ChangeTime;
	}
	void SetUpdateTime(float Time) { thisUpdateTime = Time; }
};

// A threat manager whose frames hold all 90 levels in use, the same each frame or, moving, every
// level a little other than the frame before.
UCLASS()
class UThreatBenchmarkManager : public UThreatManager
{
	GENERATED_BODY()

public:
	bool bMoving = false;

protected:
	virtual void TrackThreats(float DeltaTime) override
	{
		++Frames;
		const float Wobble = bMoving ? 0.05f * static_cast<float>(Frames % 2) : 0.f;
		for (int32 Entry = 0; Entry < NumBands * NumSteps; ++Entry)
		{
			// Every sector shown, each mesh threshold crossed by some.
			WriteLevel(Entry, 0.05f + Wobble + 0.85f * static_cast<float>(Entry % NumSteps) / NumSteps);
		}
	}

private:
	int32 Frames = 0;
};

// A bullet indicator whose every marker follows one of the benchmark's threats, each confirmed
// before every tick.
UCLASS()
class UBulletIndicatorBenchmarkComponent : public UBulletIndicatorComponent
{
	GENERATED_BODY()

public:
	void Follow(const TArray<TSharedPtr<FBulletInstance, ESPMode::ThreadSafe>>& Threats)
	{
		for (const TSharedPtr<FBulletInstance, ESPMode::ThreadSafe>& Threat : Threats)
		{
			const int32 Index = GetIndicatorIndex();
			ThreatTable.Add({Threat, Index});
			Indicators[Index].State = EIndicatorState::FadingIn;
		}
	}
	void ConfirmAll()
	{
		for (FIndicator& Indicator : Indicators)
		{
			Indicator.ConfirmedFrame = FrameFlag ^ 1;
		}
	}
};

// An arc indicator whose calculation the benchmark waits for, placing included.
UCLASS()
class UArcBenchmarkIndicator : public UArcThrowIndicatorComponent
{
	GENERATED_BODY()

public:
	void Finish()
	{
		WaitForCalculation();
		FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	}
};

class UStandardEnemyMovementBehaviour;

// An enemy's controller whose every path segment is walked by its standard walk (its own speed,
// ledge checks on, turning through the rotation component).
UCLASS()
class ALocomotionBenchmarkController : public AEnemyControllerBase
{
	GENERATED_BODY()

public:
	ALocomotionBenchmarkController();

	UStandardEnemyMovementBehaviour* Walk = nullptr;

protected:
	virtual UBaseEnemyMovementBehaviour* SelectMovementBehaviour_Implementation(const FCorvainPathNode& Current, const FCorvainPathNode& Next) override;
};

// A hit reaction as content would derive one.
UCLASS()
class AHitReactionBenchmarkContainer : public AHitReactionEffectContainerBase
{
	GENERATED_BODY()
};

// A Judge platform: a slab players stand on, moved by its oscillation component.
UCLASS()
class AJudgeBenchmarkPlatform : public AActor
{
	GENERATED_BODY()

public:
	AJudgeBenchmarkPlatform()
	{
		UBoxComponent* Slab = CreateDefaultSubobject<UBoxComponent>(TEXT("Root"));
		Slab->InitBoxExtent(FVector(600.f, 600.f, 50.f));
		Slab->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
		Slab->SetCollisionResponseToAllChannels(ECR_Block);
		RootComponent = Slab;
		Oscillation = CreateDefaultSubobject<UJudgeBossPlatformOscillationComponent>(TEXT("Oscillation"));
		Oscillation->SetupAttachment(RootComponent);
	}

	UPROPERTY()
	UJudgeBossPlatformOscillationComponent* Oscillation = nullptr;
};

// An enemy animation whose hit-reaction intensity a benchmark asks for, as the animation graph does.
UCLASS()
class UEnemyLodBenchmarkAnimInstance : public UEnemyAnimInstance
{
	GENERATED_BODY()

public:
	void Calculate() { CalculateHitReactionIntensity(); }
};
