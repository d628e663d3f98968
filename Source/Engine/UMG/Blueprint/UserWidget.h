#pragma once

#include "CoreMinimal.h"
#include "Animation/WidgetAnimation.h"
#include "Components/InputComponent.h"
#include "Components/Widget.h"
#include "Layout/Margin.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"
#include "UserWidget.generated.h"

class APawn;
class APlayerController;
class UGameInstance;
class UInputComponent;
class ULocalPlayer;
class UWidgetAnimation;
class UWidgetTree;
class UWorld;

DECLARE_DYNAMIC_DELEGATE(FOnInputAction);

/**
 * A widget made of a widget tree, for a player: what content classes derive from. Its life:
 * - made by CreateWidget (for a player controller, a world or inside another widget's tree):
 *   the tree is copied from the class's, bound properties are filled, NativeOnInitialized runs
 *   once;
 * - constructed (NativePreConstruct, NativeConstruct) each time it goes on screen (into the
 *   viewport or a panel that is), destructed (NativeDestruct) when it leaves;
 * - ticked (NativeTick, animations) every frame on real time while in the viewport's tree, also
 *   while the game is paused.
 * Its input component (ListenForInputAction) is on the owning player's input stack while it
 * listens and is constructed; its bindings run while paused too.
 */
UCLASS(Abstract, Blueprintable)
class UMG_API UUserWidget : public UWidget
{
	GENERATED_BODY()

public:
	UUserWidget();
	virtual void BeginDestroy() override;
	// A copy of a widget has its own copy of the tree, bound and initialised again.
	virtual void PostDuplicate(bool bDuplicateForPIE) override;

	// A widget of the class (null for no class, an abstract one or one that is not a user
	// widget) owned by the player, the world's first local player, or the outer widget's.
	static UUserWidget* CreateWidgetInstance(APlayerController& OwningPlayer, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName);
	static UUserWidget* CreateWidgetInstance(UWorld& World, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName);
	static UUserWidget* CreateWidgetInstance(UGameInstance& GameInstance, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName);
	static UUserWidget* CreateWidgetInstance(UWidget& OwningWidget, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName);
	static UUserWidget* CreateWidgetInstance(UWidgetTree& OwningWidgetTree, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName);

	// Builds the tree and binds; true once initialised (a second call does nothing).
	virtual bool Initialize();
	bool IsInitialized() const { return bInitialized; }
	bool IsConstructed() const { return bConstructed; }

	UPROPERTY()
	UWidgetTree* WidgetTree = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FLinearColor ColorAndOpacity = FLinearColor::White;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FMargin Padding;

	// Input: the priority of the widget's input component and whether it hides bindings below it.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Input")
	int32 Priority = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Input")
	bool bStopAction = false;

	UFUNCTION(BlueprintCallable, Category = "User Interface")
	void SetColorAndOpacity(FLinearColor InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }
	UFUNCTION(BlueprintCallable, Category = "User Interface")
	void SetPadding(FMargin InPadding) { Padding = InPadding; }

	// Onto the viewport above the game at the z-order (once however often it is asked).
	UFUNCTION(BlueprintCallable, Category = "User Interface|Viewport")
	void AddToViewport(int32 ZOrder = 0);
	UFUNCTION(BlueprintCallable, Category = "User Interface|Viewport")
	bool AddToPlayerScreen(int32 ZOrder = 0);
	UFUNCTION(BlueprintCallable, Category = "User Interface|Viewport")
	bool IsInViewport() const { return bInViewport; }
	virtual void RemoveFromParent() override;

	UFUNCTION(BlueprintCallable, Category = "Player")
	APlayerController* GetOwningPlayer() const { return OwningPlayer.Get(); }
	UFUNCTION(BlueprintCallable, Category = "Player")
	void SetOwningPlayer(APlayerController* LocalPlayerController);
	ULocalPlayer* GetOwningLocalPlayer() const;
	UFUNCTION(BlueprintCallable, Category = "Player")
	APawn* GetOwningPlayerPawn() const;
	virtual UWorld* GetWorld() const override;

	// Input actions while the widget is on screen (see the class comment).
	UFUNCTION(BlueprintCallable, Category = "Input")
	void ListenForInputAction(FName ActionName, TEnumAsByte<EInputEvent> EventType, bool bConsume, FOnInputAction Callback);
	UFUNCTION(BlueprintCallable, Category = "Input")
	void StopListeningForInputAction(FName ActionName, TEnumAsByte<EInputEvent> EventType);
	UFUNCTION(BlueprintCallable, Category = "Input")
	void StopListeningForAllInputActions();
	UFUNCTION(BlueprintCallable, Category = "Input")
	bool IsListeningForInputAction(FName ActionName) const;
	UFUNCTION(BlueprintCallable, Category = "Input")
	void SetInputActionPriority(int32 NewPriority);
	UFUNCTION(BlueprintCallable, Category = "Input")
	void SetInputActionBlocking(bool bShouldBlock);
	UInputComponent* GetInputComponent() const { return InputComponent; }

	// Animations (see UWidgetAnimation): NumLoopsToPlay 0 plays for ever.
	UFUNCTION(BlueprintCallable, Category = "User Interface|Animation")
	bool PlayAnimation(UWidgetAnimation* InAnimation, float StartAtTime = 0.f, int32 NumLoopsToPlay = 1, EUMGSequencePlayMode::Type PlayMode = EUMGSequencePlayMode::Forward, float PlaybackSpeed = 1.f);
	UFUNCTION(BlueprintCallable, Category = "User Interface|Animation")
	bool PlayAnimationForward(UWidgetAnimation* InAnimation, float PlaybackSpeed = 1.f) { return PlayAnimation(InAnimation, 0.f, 1, EUMGSequencePlayMode::Forward, PlaybackSpeed); }
	UFUNCTION(BlueprintCallable, Category = "User Interface|Animation")
	bool PlayAnimationReverse(UWidgetAnimation* InAnimation, float PlaybackSpeed = 1.f) { return PlayAnimation(InAnimation, 0.f, 1, EUMGSequencePlayMode::Reverse, PlaybackSpeed); }
	UFUNCTION(BlueprintCallable, Category = "User Interface|Animation")
	void StopAnimation(const UWidgetAnimation* InAnimation);
	UFUNCTION(BlueprintCallable, Category = "User Interface|Animation")
	void StopAllAnimations();
	UFUNCTION(BlueprintCallable, Category = "User Interface|Animation")
	bool IsAnimationPlaying(const UWidgetAnimation* InAnimation) const;
	UFUNCTION(BlueprintCallable, Category = "User Interface|Animation")
	bool IsAnyAnimationPlaying() const { return ActiveAnimations.Num() > 0; }
	UFUNCTION(BlueprintCallable, Category = "User Interface|Animation")
	float GetAnimationCurrentTime(const UWidgetAnimation* InAnimation) const;
	UFUNCTION(BlueprintCallable, Category = "User Interface|Animation")
	void BindToAnimationFinished(UWidgetAnimation* Animation, FWidgetAnimationDynamicEvent Delegate);
	UFUNCTION(BlueprintCallable, Category = "User Interface|Animation")
	void UnbindAllFromAnimationFinished(UWidgetAnimation* Animation);

	virtual FVector2D LayoutDesiredSize(float LayoutScale) const override;
	virtual void LayoutChildrenDesiredSize(float LayoutScale) override;
	virtual void LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit) override;
	virtual void TickSelf(const FGeometry& AllottedGeometry, float DeltaTime) override;
	virtual void TickChildren(double CurrentTime, float DeltaTime) override;
	virtual void PaintChildren(FSlateWindowElementList& OutDrawElements, float Opacity) const override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

	virtual FReply HandleKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent, bool bPreview) override;
	virtual FReply HandleKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply HandlePreviewMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
	virtual FReply HandleMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
	virtual FReply HandleMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
	virtual FReply HandleMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
	virtual FReply HandleMouseWheel(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
	virtual void HandleMouseEnter(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override { NativeOnMouseEnter(InGeometry, InMouseEvent); }
	virtual void HandleMouseLeave(const FPointerEvent& InMouseEvent) override { NativeOnMouseLeave(InMouseEvent); }
	virtual FReply HandleFocusReceived(const FGeometry& InGeometry, const FFocusEvent& InFocusEvent) override;
	virtual void HandleFocusLost(const FFocusEvent& InFocusEvent) override { NativeOnFocusLost(InFocusEvent); }

protected:
	virtual void NativeOnInitialized() {}
	virtual void NativePreConstruct() {}
	virtual void NativeConstruct() {}
	virtual void NativeDestruct() {}
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) {}
	// An animation reached its end (or was stopped); runs once per play.
	virtual void OnAnimationFinished(const UWidgetAnimation* Animation) {}

	virtual FReply NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent);
	virtual FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent);
	virtual FReply NativeOnKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent);
	virtual FReply NativeOnPreviewMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
	virtual FReply NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
	virtual FReply NativeOnMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
	virtual FReply NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
	virtual FReply NativeOnMouseWheel(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
	virtual void NativeOnMouseEnter(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) {}
	virtual void NativeOnMouseLeave(const FPointerEvent& InMouseEvent) {}
	virtual FReply NativeOnFocusReceived(const FGeometry& InGeometry, const FFocusEvent& InFocusEvent);
	virtual void NativeOnFocusLost(const FFocusEvent& InFocusEvent) {}

	virtual TSharedRef<SWidget> RebuildWidget() override;
	virtual void OnWidgetRebuilt() override;

	void InitializeInputComponent();

private:
	struct FActiveAnimation
	{
		TWeakObjectPtr<UWidgetAnimation> Animation;
		float Time = 0.f;
		float Speed = 1.f;
		// Legs left (a ping-pong loop is two); 0 for ever.
		int32 LegsLeft = 1;
		bool bForward = true;
		bool bPingPong = false;
	};
	struct FFinishedBinding
	{
		TWeakObjectPtr<UWidgetAnimation> Animation;
		FWidgetAnimationDynamicEvent Delegate;
	};

	static UUserWidget* CreateInstanceInternal(UObject* Outer, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName, APlayerController* Player);
	void RegisterInputComponent();
	void UnregisterInputComponent();
	void TickAnimations(float DeltaTime);
	// Advances one playback; true when it reached its end.
	static bool AdvanceAnimation(FActiveAnimation& Playback, float DeltaTime, float EndTime);
	void NotifyAnimationFinished(UWidgetAnimation* Animation);

	UPROPERTY(Transient)
	UInputComponent* InputComponent = nullptr;

	TWeakObjectPtr<APlayerController> OwningPlayer;
	TArray<FActiveAnimation> ActiveAnimations;
	TArray<FFinishedBinding> FinishedBindings;
	bool bInitialized = false;
	bool bConstructed = false;
	bool bInViewport = false;
	bool bInputRegistered = false;
};

// Makes a user widget of the class for the owner (a player controller, a world, a game
// instance, a widget or a widget tree); null when it cannot be made.
template <typename WidgetT = UUserWidget, typename OwnerT = UObject>
WidgetT* CreateWidget(OwnerT* OwningObject, TSubclassOf<UUserWidget> UserWidgetClass = WidgetT::StaticClass(), FName WidgetName = NAME_None)
{
	if (OwningObject == nullptr)
	{
		return nullptr;
	}
	return Cast<WidgetT>(UUserWidget::CreateWidgetInstance(*OwningObject, UserWidgetClass, WidgetName));
}
