#pragma once

#include "CoreMinimal.h"
#include "Blueprint/IUserObjectListEntry.h"
#include "Blueprint/UserWidget.h"
#include "Components/RichTextBlockDecorator.h"
#include "UMGTestWidgets.generated.h"

class UImage;
class UProgressBar;
class UTextBlock;
class UWidgetAnimation;

// A widget whose content class must give it a title, a bar and an icon, may give it a badge,
// and gives it an animation.
UCLASS()
class UUMGTestBoundWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(meta = (BindWidget))
	UTextBlock* Title = nullptr;

	UPROPERTY(meta = (BindWidget))
	UProgressBar* Health = nullptr;

	UPROPERTY(meta = (BindWidget))
	UImage* Icon = nullptr;

	UPROPERTY(meta = (BindWidgetOptional))
	UTextBlock* Badge = nullptr;

	UPROPERTY(meta = (BindWidgetAnimOptional))
	UWidgetAnimation* Appear = nullptr;
};

// A widget whose content class places a bound widget of another content class in its tree.
UCLASS()
class UUMGTestFrameWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(meta = (BindWidget))
	UUMGTestBoundWidget* Gauge = nullptr;
};

// A user widget that counts its life's steps and can be told to handle keys.
UCLASS()
class UUMGTestUserWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	int32 Initialized = 0;
	int32 Constructed = 0;
	int32 Destructed = 0;
	int32 Ticks = 0;
	int32 Finished = 0;
	TArray<FString> Keys;
	FName HandledKey;
	bool bHandlePreview = false;
	TFunction<void()> OnTick;

	void SetFocusable(bool bFocusable) { bIsFocusable = bFocusable; }

	int32 MenuCloses = 0;
	UFUNCTION()
	void HandleMenuClose() { ++MenuCloses; }

	int32 Clicks = 0;
	int32 Hovers = 0;
	// The widget leaves the screen from inside the event (a click, an animation's end).
	bool bRemoveOnEvent = false;
	UFUNCTION()
	void HandleClicked()
	{
		++Clicks;
		if (bRemoveOnEvent)
		{
			RemoveFromParent();
		}
	}
	UFUNCTION()
	void HandleHovered() { ++Hovers; }

protected:
	virtual void NativeOnInitialized() override { ++Initialized; }
	virtual void NativeConstruct() override { ++Constructed; }
	virtual void NativeDestruct() override { ++Destructed; }
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override
	{
		++Ticks;
		if (OnTick)
		{
			OnTick();
		}
	}
	virtual void OnAnimationFinished(const UWidgetAnimation* Animation) override
	{
		++Finished;
		if (bRemoveOnEvent)
		{
			StopAllAnimations();
			RemoveFromParent();
		}
	}
	virtual FReply NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply NativeOnPreviewMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
};

// A list entry that counts the items it is given.
UCLASS()
class UUMGTestListEntry : public UUserWidget, public IUserObjectListEntry
{
	GENERATED_BODY()

public:
	int32 ItemsSet = 0;

protected:
	virtual void NativeOnListItemObjectSet(UObject* ListItemObject) override { ++ItemsSet; }
};

// Makes hyperlinks of "url" runs that record the address they were clicked for.
UCLASS()
class UUMGTestLinkDecorator : public URichTextBlockDecorator
{
	GENERATED_BODY()

public:
	virtual TSharedPtr<FRichTextDecorator> CreateDecorator(URichTextBlock* InOwner) override;

	static FString LastClicked;
};
