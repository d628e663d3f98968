#pragma once

#include "CoreMinimal.h"
#include "Async/TaskGraphInterfaces.h"
#include "Game/Components/ArcThrowIndicatorComponent.h"
#include "Game/Enemies/BulletIndicatorComponent.h"
#include "EnemyTelegraphTestTypes.generated.h"

// A bullet indicator a test feeds: it takes indices, tracks threats and confirms them.
UCLASS()
class UEnemyTestBulletIndicator : public UBulletIndicatorComponent
{
	GENERATED_BODY()

public:
	int32 TakeIndex() { return GetIndicatorIndex(); }
	// Tracks Threat under Index, its marker fading in from now.
	void Track(const TSharedPtr<FBulletInstance, ESPMode::ThreadSafe>& Threat, int32 Index)
	{
		ThreatTable.Add({Threat, Index});
		Indicators[Index].State = EIndicatorState::FadingIn;
		Confirm(Index);
	}
	// Keeps Index for the coming tick.
	void Confirm(int32 Index) { Indicators[Index].ConfirmedFrame = FrameFlag ^ 1; }
	int32 GetNumTracked() const { return ThreatTable.Num(); }
	int32 GetNumFree() const { return FreeIndicators.Num(); }
};

// An arc indicator whose calculation a test waits for, with the placement it hands the game
// thread run at once.
UCLASS()
class UEnemyTestArcIndicator : public UArcThrowIndicatorComponent
{
	GENERATED_BODY()

public:
	void Finish()
	{
		WaitForCalculation();
		FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	}
};
