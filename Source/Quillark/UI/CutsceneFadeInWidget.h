#pragma once

#include "CoreMinimal.h"
#include "ZRNUserWidget.h"
#include "CutsceneFadeInWidget.generated.h"

class USkipControllerWidget;

/*
 * An overlay that fades in while the skip prompt it follows shows (or, without one, while the
 * player presses a skip-like button during a cinematic), optionally only in co-op. It fades out
 * over FadeDuration, or vanishes at once when the prompt goes; its Blueprint gets the opacity.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UCutsceneFadeInWidget : public UZRNUserWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Fade")
	bool AlwaysVisible = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Fade")
	bool MultiplayerOnly = false;
	UPROPERTY(Transient, Instanced)
	USkipControllerWidget* SkipController = nullptr;

	UFUNCTION(BlueprintCallable, Category = "Fade")
	void SetSkipController(USkipControllerWidget* InSkipController) { SkipController = InSkipController; }

	virtual bool DelayTick(float DeltaTime) override;
	float GetOpacity() const;

	float FadeDuration = 0.2f;
	float FadeTime = 0.f;
	bool bSkipInputSeen = false;
	// 0 hidden, 1 fading in, 2 shown, 3 fading out.
	int32 FadeState = 0;

protected:
	// The name is spelled as content binds it.
	UFUNCTION(BlueprintImplementableEvent, Category = "Fade")
	void RecieveUpdatedFadeState(float Opacity);

	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

private:
	bool IsSkipInputDown() const;
	bool IsPromptVisible() const;
	void UpdateFade(float DeltaTime);
};
