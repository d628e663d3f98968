#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Misc/Guid.h"
#include "UI/Map/MinimapObject.h"
#include "Templates/SubclassOf.h"
#include "PingableComponent.generated.h"

class UAkAudioEvent;
class UAkComponent;
class UMinimapObject;
class UPingActorAdornmentWidget;

// Lets a co-op player ping its owner: the adornment over it, a map icon of the ping's own look
// over the owner's and a sound telling an enemy, an item or a spot apart, in the partner's
// colour and sound for the client's pings. A ping is known on every machine by its id, so that
// any of them can take the same ping back.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPingableComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPingableComponent();

	// Shows the ping: the adornment over the owner (in the partner's colour with
	// AlternateColor) on this machine's HUD. A marker that goes when pinged is destroyed instead.
	UFUNCTION(BlueprintCallable, Category = "Ping")
	void Ping(const FGuid& PingGuid, bool AlternateColor);
	// Takes the ping back: the adornment goes (a marker that goes when pinged is destroyed).
	UFUNCTION(BlueprintCallable, Category = "Ping")
	void CancelPing();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ping")
	bool bIsEnemyPing = false;
	// The marker shown over the owner while it is pinged.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ping")
	TSubclassOf<UPingActorAdornmentWidget> Adornment;
	// A location marker's: a second ping of it (or a take-back) removes the marker.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ping")
	bool DestroyWhenPinged = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Ping")
	bool IsPinged = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Ping")
	FGuid PingRequestGuid;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ping")
	bool bIsItemPing = false;
	// The ping came from the co-op client: the partner's colour.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Ping")
	bool UseAlternateColor = false;
	// A ping ends after this many seconds; 0 or less keeps it until it is taken back.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Ping")
	float PingTimeout = 20.f;
	// Seconds since the ping was shown.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Ping")
	float PingElapsedTime = 0.f;
	// While pinged, the owner's own map icon is hidden behind the ping's.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Ping")
	UMinimapObject* OriginalMinimapObject = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Ping")
	UMinimapObject* PingMinimapObject = nullptr;
	// The adornment the last ping made; none without an Adornment class.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Ping")
	UPingActorAdornmentWidget* AdornmentWidget = nullptr;
	// The sounds of a host's and of a client's ping; none when their content is missing.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Ping")
	UAkAudioEvent* PingEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Ping")
	UAkAudioEvent* RemotePingEvent = nullptr;

	static const TCHAR* const PingEventPath;
	static const TCHAR* const RemotePingEventPath;

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

protected:
	void OverrideMinimapObject();
	void ResetMinimapObject();
	void PostPingEvent(bool bAlternate);

private:
	void ReleasePingSound();

	// The last ping's sound: nothing else removes a spawned sound, so the next ping and the end
	// of play do.
	UPROPERTY(Transient)
	UAkComponent* PingSound = nullptr;
	bool bMinimapOverridden = false;
	EMinimapIconVisibilitySetting OriginalVisibilityMode = EMinimapIconVisibilitySetting::AlwaysVisible;
};
