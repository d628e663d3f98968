#include "LevelGenRoomDoor.h"

#include "Math/Matrix.h"

void ULevelGenRoomDoor::PostLoad()
{
	Super::PostLoad();
	// Content files give the transform only; the matrix follows from it.
	TranformMtx = Tranform.ToMatrixNoScale();
}

void ULevelGenRoomDoor::SetDoorTransform(const FTransform& InTransform)
{
	Tranform = InTransform;
	TranformMtx = InTransform.ToMatrixNoScale();
}
