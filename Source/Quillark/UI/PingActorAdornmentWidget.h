#pragma once

#include "CoreMinimal.h"
#include "Math/Color.h"
#include "UI/ActorAdornmentWidget.h"
#include "UObject/WeakObjectPtr.h"
#include "PingActorAdornmentWidget.generated.h"

class UImage;
class UPingableComponent;
class UStaticMinimapIconSettings;
class UTextBlock;
class UTexture2D;
class UWidgetAnimation;

// The marker of a ping over the pinged actor: its kind's icon, an intro played once, and the
// distance in whole metres (rewritten only when that number changes). It knows the pingable
// component that shows it, so a ping can be taken back by pointing at its marker.
UCLASS(Blueprintable)
class QUILLARK_API UPingActorAdornmentWidget : public UActorAdornmentWidget
{
	GENERATED_BODY()

public:
	// The flag does not change the colour.
	const FLinearColor& GetIconColor(bool bAlternate) const { return Color_Icon; }
	virtual void Update_Implementation(float DeltaTime) override;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Ping")
	UStaticMinimapIconSettings* IconSettings = nullptr;
	// The partner's colour: set by the pinging component when it adds the ping.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Ping")
	bool UseAlternateColor = false;
	UPROPERTY(BlueprintReadOnly, Category = "Ping", meta = (BindWidgetOptional))
	UImage* Image_Icon = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Ping", meta = (BindWidgetOptional))
	UTextBlock* Text_Distance = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Ping")
	UTexture2D* Texture_Icon = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Transient, Category = "Ping")
	FLinearColor Color_Icon = FLinearColor::White;
	UPROPERTY(BlueprintReadWrite, Transient, Category = "Ping", meta = (BindWidgetAnimOptional))
	UWidgetAnimation* Animation_Intro = nullptr;

	// Written by the pinging component.
	TWeakObjectPtr<UPingableComponent> PingableComponent;
	int32 GetLastDistanceMeters() const { return LastDistanceMeters; }

protected:
	virtual void NativePreConstruct() override;
	virtual void NativeConstruct() override;

private:
	int32 LastDistanceMeters = -1;
};
