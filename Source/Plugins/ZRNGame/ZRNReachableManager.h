#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"
#include "ZRNReachableManager.generated.h"

// The world's register of singletons reachable by class: managers register themselves at begin
// play and leave at end play, and anything in the world finds them without a scan of the actors.
// Entries are weak, so a destroyed object stops being found even if it never unregistered.
UCLASS()
class ZRNGAME_API UZRNReachableManager : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	// The context world's registry; null without a world.
	static UZRNReachableManager* TryGetInstance(const UObject* WorldContextObject);

	// Makes Object the one reachable under Class, replacing any earlier entry of that class.
	void Register(const UClass* Class, UObject* Object);
	// Removes the entry of Class only while it still names Object, so a late unregister of an
	// old instance cannot remove its successor.
	void Unregister(const UClass* Class, const UObject* Object);

	// The live object registered under Class; else the first live one registered under a subclass
	// of it; else null.
	UObject* GetReachable(const UClass* Class) const;
	// Changes whenever any registry gains, loses or clears an entry: an answer of GetReachable may
	// be kept while this answers the same and the object lives.
	static uint32 GetEntriesVersion();

	virtual void Deinitialize() override;

private:
	TMap<const UClass*, TWeakObjectPtr<UObject>> Entries;
};
