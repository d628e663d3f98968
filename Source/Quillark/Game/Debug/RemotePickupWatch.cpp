#include "Game/Debug/RemotePickupWatch.h"

#include "Game/Components/CollectibleBase.h"
#include "Game/Player/PlayerCharacter.h"

URemotePickupWatch* URemotePickupWatch::Watch(UObject* Outer, APlayerCharacter& Player, FPickupSink Sink)
{
	URemotePickupWatch* Watch = NewObject<URemotePickupWatch>(Outer);
	Watch->Player = &Player;
	Watch->Sink = MoveTemp(Sink);
	Player.OnItemCollected.AddUniqueDynamic(Watch, &URemotePickupWatch::OnItemCollected);
	return Watch;
}

void URemotePickupWatch::OnItemCollected(ACollectibleBase* Item, bool bManually)
{
	// A pickup decided here (the host's, or one that does not replicate) is told by its own event.
	APlayerCharacter* Collector = Player.Get();
	if (Sink && Collector != nullptr && IsValid(Item) && Item->GetIsReplicated() && !Item->HasAuthority())
	{
		Sink(*Item, *Collector);
	}
}
