#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"
#include "UObject/Object.h"
#include "RemotePickupWatch.generated.h"

class ACollectibleBase;
class APlayerCharacter;

/*
 * Tells a referee of each pickup one player collects that another machine decided: a co-op
 * client's copy of a pickup the host let a player take. The pickup's own collection event fires
 * only where the pickup is decided, so without this a client's referee hears of none of them;
 * the collector's item event comes on every machine.
 */
UCLASS()
class QUILLARK_API URemotePickupWatch : public UObject
{
	GENERATED_BODY()

public:
	using FPickupSink = TFunction<void(ACollectibleBase& Collectible, APlayerCharacter& Collector)>;

	// A watch on Player, owned by Outer (the referee), telling Sink.
	static URemotePickupWatch* Watch(UObject* Outer, APlayerCharacter& Player, FPickupSink Sink);
	const APlayerCharacter* GetPlayer() const { return Player.Get(); }

private:
	UFUNCTION()
	void OnItemCollected(ACollectibleBase* Item, bool bManually);

	TWeakObjectPtr<APlayerCharacter> Player;
	FPickupSink Sink;
};
