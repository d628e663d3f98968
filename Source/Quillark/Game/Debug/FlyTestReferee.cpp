/*
 * Logs the flying enemies when the whole second of world time moves on. A slow frame that passes
 * several seconds gives one report, not one for each: going from 4.9 to 7.1 reports once and
 * stores 7.
 */
#include "Game/Debug/FlyTestReferee.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Enemies/EnemyBase.h"

DEFINE_LOG_CATEGORY(FlyTest);

AFlyTestReferee::AFlyTestReferee()
{
	PrimaryActorTick.bCanEverTick = true;
}

void AFlyTestReferee::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	const int32 Seconds = FMath::FloorToInt(GetWorld()->GetTimeSeconds());
	if (Seconds > SecondsReported)
	{
		SecondsReported = Seconds;
		ReportFlyers();
	}
}

void AFlyTestReferee::ReportFlyers() const
{
	for (TActorIterator<AEnemyBase> It(GetWorld()); It; ++It)
	{
		const UCorvainFlyingMovementComponent* Movement = It->GetFlyingMovementComponent();
		if (Movement == nullptr || Movement->MovementMode != MOVE_Flying)
		{
			continue;
		}
		const FVector2D& Band = Movement->GetLastHeightBand();
		// A band whose top is not above its bottom, such as [0, 0], is skipped.
		if (Band.Y <= Band.X)
		{
			continue;
		}
		UE_LOG(FlyTest, Log, TEXT("%s at height %.0f in band [%.0f, %.0f]"), *It->GetName(), It->GetActorLocation().Z, Band.X, Band.Y);
	}
}
