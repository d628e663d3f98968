#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/VerticalBox.h"
#include "UI/CorvainCaptureWidget.h"
#include "UI/OnScreenThingPointer.h"
#include "UI/PauseMenuSayDialogueWidget.h"
#include "UI/PauseMenuSayParagraphWidget.h"
#include "UObject/Object.h"
#include "UITestTypes.generated.h"

// Counts the UMG events it is bound to.
UCLASS()
class UUITestListener : public UObject
{
	GENERATED_BODY()

public:
	int32 Hovers = 0;
	UFUNCTION()
	void HandleHovered() { ++Hovers; }
};

// Keeps the visibility values it heard.
UCLASS()
class UUITestVisibilityListener : public UObject
{
	GENERATED_BODY()

public:
	TArray<bool> Values;
	UFUNCTION()
	void Heard(bool bVisible) { Values.Add(bVisible); }
};

// A dialogue log with its box and paragraph class set as content would set them.
UCLASS()
class UUITestDialogueLog : public UPauseMenuSayDialogueWidget
{
	GENERATED_BODY()

public:
	void SetParagraphClass(TSubclassOf<UPauseMenuSayParagraphWidget> Class)
	{
		ParagraphWidgetType = Class;
		ParagraphVerticalBox = NewObject<UVerticalBox>(this);
	}
	UVerticalBox* GetBox() const { return ParagraphVerticalBox; }
};

// A menu for the tests to fill.
UCLASS()
class UUITestMenu : public UUserWidget
{
	GENERATED_BODY()
};

// A pointer counting the pointer pass's calls to its hooks.
UCLASS()
class UUITestPointer : public UOnScreenThingPointer
{
	GENERATED_BODY()

public:
	virtual void Update_Implementation(float DeltaTime) override { ++Updates; }
	virtual void UpdatePostMove_Implementation() override { ++PostMoves; }

	int32 Updates = 0;
	int32 PostMoves = 0;
};

// A mesh preview with what content would set on it, counting its loaded event.
UCLASS()
class UUITestCaptureWidget : public UCorvainCaptureWidget
{
	GENERATED_BODY()

public:
	void Set(UTextureRenderTarget2D* Target, float Fov, const FRotator& Speed)
	{
		RenderTarget = Target;
		FieldOfView = Fov;
		TargetRotationSpeed = Speed;
	}
	const FRotator& GetRotation() const { return TargetRotation; }
	UFUNCTION()
	void HandleLoaded() { ++Loads; }
	int32 Loads = 0;
};
