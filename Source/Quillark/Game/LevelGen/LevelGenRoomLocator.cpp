#include "LevelGenRoomLocator.h"

#include "Math/Matrix.h"
#include "UObject/UObjectArray.h"

ULevelGenRoomLocator::ULevelGenRoomLocator()
{
	// Locators are made on the generator thread (from doors); the finished map is used on the game
	// thread, where an object still marked as async would be skipped by the collector's checks.
	ClearInternalFlags(EInternalObjectFlags::Async);
}

void ULevelGenRoomLocator::PostLoad()
{
	Super::PostLoad();
	// Content files give the transform only; the matrix follows from it.
	TranformMtx = Tranform.ToMatrixNoScale();
}

void ULevelGenRoomLocator::SetLocatorTransform(const FTransform& InTransform)
{
	Tranform = InTransform;
	TranformMtx = InTransform.ToMatrixNoScale();
}
