#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"
#include "UObject/Object.h"
#include "CorvainSocialServerConfig.generated.h"

class FJsonObject;
class FJsonValue;
class UCorvainSocialManager;

/*
 * The configuration document the online services hand out, so the game can be retuned without a
 * new build. Its "Tweakables" object overrides registered tweakables by name; its "Version" must
 * reach the oldest supported one. The last good document is kept in the save game and applied at
 * start-up; a fresh one is fetched on each connection and then every
 * corvain__social__time_between_server_config_retrieval connected seconds.
 *
 * The document comes from outside: it is at most MaxDocumentBytes, every number written is finite
 * and clamped to the tweakable's range, and a document that does not parse or is refused is not
 * kept (an empty one is, and clears the document).
 */
UCLASS()
class QUILLARK_API UCorvainSocialServerConfig : public UObject
{
	GENERATED_BODY()

public:
	static constexpr int32 MaxDocumentBytes = 64 * 1024;

	// Binds OnConnected and applies the cached document.
	void Initialize(UCorvainSocialManager* InManager);
	// Counts connected time while auto refresh is on; past the interval, refreshes.
	void Tick(float DeltaSeconds);
	// Asks for a new document unless one is on its way.
	void ForceRefresh();

	UFUNCTION()
	void OnConnected();

	// The value at a dotted path ("A.B": member B of the object A), or null.
	TSharedPtr<const FJsonValue> GetValue(const FString& Path) const;
	int32 GetInt(const FString& Path, int32 Default) const;
	float GetFloat(const FString& Path, float Default) const;
	FString GetString(const FString& Path, const FString& Default) const;

	bool IsRefreshInFlight() const { return bRefreshInFlight; }
	float GetTimeSinceRefresh() const { return TimeSinceRefresh; }
	bool HasConfig() const { return ConfigObject.IsValid(); }

	// Takes a document as the services' answer would (cached when kept, then applied).
	void ReceiveServerConfig(const FString& Text) { StoreServerConfig(Text); }

private:
	void StoreServerConfig(const FString& Text);
	// True when the text is empty or the document was taken; ConfigObject is null otherwise.
	bool ApplyServerConfig(const FString& Text);
	void ApplyTweakables();

	bool bRefreshInFlight = false;
	float TimeSinceRefresh = 0.0f;
	TSharedPtr<FJsonObject> ConfigObject;

	UPROPERTY()
	UCorvainSocialManager* Manager = nullptr;
};
