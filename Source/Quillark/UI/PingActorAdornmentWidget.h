#pragma once

#include "CoreMinimal.h"
#include "Math/Color.h"
#include "UI/ActorAdornmentWidget.h"
#include "PingActorAdornmentWidget.generated.h"

class UPingableComponent;
class UStaticMinimapIconSettings;

// The marker of a ping over the pinged actor; it knows the pingable component that shows it, so
// that a ping can be taken back by pointing at its marker. Content draws it.
UCLASS(Blueprintable)
class QUILLARK_API UPingActorAdornmentWidget : public UActorAdornmentWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Ping")
	UPingableComponent* PingableComponent = nullptr;

	// The partner's colour: the pinging player is the co-op client.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Ping")
	bool UseAlternateColor = false;

	// The look of the ping's map icon: the settings asset, its sprite in Color_Icon.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Ping")
	UStaticMinimapIconSettings* IconSettings = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Ping")
	FLinearColor Color_Icon = FLinearColor::White;
};
