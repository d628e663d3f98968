#include "Game/SuspendAndResume/SaveBlockingVolume.h"

#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

ASaveBlockingVolume::ASaveBlockingVolume()
{
	OnActorBeginOverlap.AddUniqueDynamic(this, &ASaveBlockingVolume::OnActorBeginOverlapDelegate);
	OnActorEndOverlap.AddUniqueDynamic(this, &ASaveBlockingVolume::OnActorEndOverlapDelegate);
}

bool ASaveBlockingVolume::IsPlayer(AActor* Actor) const
{
	const APawn* Pawn = Cast<APawn>(Actor);
	return IsValid(Pawn) && IsValid(Cast<APlayerController>(Pawn->GetController()));
}

// Counted per pawn and volume rather than by the service's one flag: the first of two players or
// volumes to be left would otherwise allow saving while a player still stands in a volume.
void ASaveBlockingVolume::OnActorBeginOverlapDelegate(AActor* OverlappedActor, AActor* OtherActor)
{
	if (!IsPlayer(OtherActor))
	{
		return;
	}
	if (USuspendAndResume* SuspendAndResume = USuspendAndResume::Get(OtherActor))
	{
		SuspendAndResume->AddSavingBlock(this, OtherActor);
	}
}

// Whatever the pawn is now: a pawn that stopped being a player's while inside keeps no block.
void ASaveBlockingVolume::OnActorEndOverlapDelegate(AActor* OverlappedActor, AActor* OtherActor)
{
	if (USuspendAndResume* SuspendAndResume = USuspendAndResume::Get(OtherActor))
	{
		SuspendAndResume->RemoveSavingBlock(this, OtherActor);
	}
}
