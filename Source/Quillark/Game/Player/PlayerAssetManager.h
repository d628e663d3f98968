#pragma once

#include "CoreMinimal.h"
#include "CorvainSaveGameTypes.h"
#include "Templates/SharedPointer.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"
#include "PlayerAssetManager.generated.h"

class APlayerCharacter;
class UPlayerSuitData;
struct FStreamableHandle;

enum class ESuitStatus : uint8
{
	Unloaded = 0,
	Loading = 1,
	Loaded = 2,
};

// One suit type's load and who wears it or waits for it.
USTRUCT()
struct QUILLARK_API FPlayerSuitAsset
{
	GENERATED_BODY()

	ESuitStatus Status = ESuitStatus::Unloaded;
	// Null unless Loaded.
	UPROPERTY(Transient) UPlayerSuitData* LoadedPlayerSuitData = nullptr;
	TSharedPtr<FStreamableHandle> StreamableHandle;
	TArray<TWeakObjectPtr<APlayerCharacter>> PendingPlayers;
	TArray<TWeakObjectPtr<APlayerCharacter>> AppliedPlayers;
};

// Loads the players' suits on demand, shares a loaded suit between the characters that wear it
// and lets it go once nobody wears or waits for it; owned by the game instance.
UCLASS(Blueprintable)
class QUILLARK_API UPlayerAssetManager : public UObject
{
	GENERATED_BODY()

public:
	virtual void Initialize();
	// Starts loading the saved suit when "Corvain.PlayerAssetManager.BeginLoadingSuitOnStart" is 1.
	virtual void OnStart();
	// Every frame: dresses the waiting players in loaded suits and releases the unused suits.
	virtual void Tick(float DeltaTime);
	virtual void BeginDestroy() override;

	// Puts the suit on Player once loaded (at once when it is); true when Player wears it now.
	bool RequestSuitFor(ESuitType SuitType, APlayerCharacter* Player);
	// Withdraws Player's waiting request for the suit.
	void CancelSuitRequests(ESuitType SuitType, APlayerCharacter* Player);
	void LoadSuitByType(ESuitType SuitType);
	void SetSuitStatusByType(ESuitType SuitType, ESuitStatus Status);

	bool IsInitialized() const { return bInitialized; }
	const FPlayerSuitAsset* FindSuitAsset(ESuitType SuitType) const { return SuitAssetData.Find(SuitType); }

protected:
	// Which data asset each suit type uses; filled on the content's subclass.
	UPROPERTY(EditDefaultsOnly, Category = "Suits") TMap<ESuitType, TSoftObjectPtr<UPlayerSuitData>> SuitData;
	UPROPERTY(Transient) TMap<ESuitType, FPlayerSuitAsset> SuitAssetData;

private:
	bool ApplySuitToPlayer(ESuitType SuitType, FPlayerSuitAsset& Asset, const TWeakObjectPtr<APlayerCharacter>& Player);
	void CleanUpSuitByType(ESuitType SuitType);
	void HandleSuitLoaded(ESuitType SuitType);
	// A player still there: resolved, a player character, not being destroyed.
	static APlayerCharacter* LivePlayer(const TWeakObjectPtr<APlayerCharacter>& Player);

	// The saved suit loaded at start: kept while nobody wears it, until a suit is put on a player.
	ESuitType PreloadedSuitType = ESuitType::None;
	bool bInitialized = false;
};
