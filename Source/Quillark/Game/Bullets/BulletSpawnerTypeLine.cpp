/*
 * Spreads a volley evenly between two ends. GetSlot turns the firing order into a place from the
 * left, and SpawnBullet turns that place into an offset along the line or an angle within the fan.
 */
#include "Game/Bullets/BulletSpawnerTypeLine.h"

namespace
{
	// Odd indices step right and even ones left: 5 bullets take slots 2, 3, 1, 4, 0, and 4 bullets
	// take 1, 2, 0, 3.
	int32 InsideOutSlot(int32 BulletIndex, int32 BulletCount)
	{
		const int32 Middle = BulletCount / 2 - (BulletCount % 2 == 0 ? 1 : 0);
		const int32 Step = (BulletIndex + 1) / 2;
		return Middle + (BulletIndex % 2 == 1 ? Step : -Step);
	}
}

int32 UBulletSpawnerTypeLine::GetSlot(EBulletSpawnerTypeLineMode Mode, int32 BulletIndex, int32 BulletCount)
{
	switch (Mode)
	{
	case EBulletSpawnerTypeLineMode::RightToLeft:
		return BulletCount - 1 - BulletIndex;
	case EBulletSpawnerTypeLineMode::InsideOut:
		return InsideOutSlot(BulletIndex, BulletCount);
	case EBulletSpawnerTypeLineMode::OutsideIn:
		// The inside-out order run backwards: 5 bullets take 0, 4, 1, 3, 2.
		return InsideOutSlot(BulletCount - 1 - BulletIndex, BulletCount);
	default:
		return BulletIndex;
	}
}

FSpawnerBulletInstance UBulletSpawnerTypeLine::SpawnBullet(int32 RepeatIndex, int32 RepeatCount, int32 BulletIndex, int32 BulletCount,
	const FBulletSpawnData& SpawnData, const FVector& SpawnLocation, const FRotator& SpawnRotation, const FVector& SpawnDirection,
	UObject* WorldContextObject) const
{
	// A lone bullet goes down the centre; it would otherwise divide by zero below.
	if (BulletCount <= 1 || (bIsFan ? FanSpreadAngle : LineWidth) <= 0.f)
	{
		return Spawn(WorldContextObject, SpawnData, SpawnLocation, SpawnRotation, SpawnDirection);
	}
	const FQuat Turn = SpawnRotation.Quaternion();
	// Runs from 0 to 1 with both ends filled: 3 bullets on a LineWidth of 100 start at -50, 0 and
	// 50.
	const float Along = static_cast<float>(GetSlot(Mode, BulletIndex, BulletCount)) / static_cast<float>(BulletCount - 1);
	if (bIsFan)
	{
		const FVector Axis = bVertical ? Turn.GetAxisY() : Turn.GetAxisZ();
		const FVector Direction = SpawnDirection.RotateAngleAxis(Along * FanSpreadAngle - FanSpreadAngle / 2.f, Axis);
		return Spawn(WorldContextObject, SpawnData, SpawnLocation, SpawnRotation, Direction);
	}
	const FVector Across = bVertical ? Turn.GetAxisZ() : Turn.GetAxisY();
	const FVector Location = SpawnLocation + (Along * LineWidth - LineWidth / 2.f) * Across;
	return Spawn(WorldContextObject, SpawnData, Location, SpawnRotation, SpawnDirection);
}
