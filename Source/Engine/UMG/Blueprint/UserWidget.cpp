/*
 * Runs the life of a user widget: creation for a player, placement on the viewport, layout,
 * ticking, input listeners and animations. The CreateWidgetInstance overloads pick an outer and a
 * player, then Initialize copies the class's widget tree and binds it. Building the Slate widget
 * leads to OnWidgetRebuilt, which constructs the widget once; ReleaseSlateResources undoes that.
 * bConstructed is the state most parts share: it gates ticking and the pushing of the input
 * component, and it is checked again after content has run, since content may take the widget
 * down.
 */
#include "Blueprint/UserWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/PanelWidget.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Input/Reply.h"
#include "Slate/UMGSlateWidget.h"
#include "Private/WidgetBinding.h"
#include "Private/WidgetWalkScratch.h"
#include "UObject/ObjectDuplication.h"

DEFINE_LOG_CATEGORY_STATIC(LogUserWidget, Log, All);

UUserWidget::UUserWidget()
{
	// A user widget takes focus only when content says it does.
	bIsFocusable = false;
}

// A widget destroyed while still on the viewport goes through the normal removal, so the viewport
// lets go of its Slate widget and NativeDestruct runs if it was constructed.
void UUserWidget::BeginDestroy()
{
	if (bConstructed || bInViewport)
	{
		RemoveFromParent();
	}
	Super::BeginDestroy();
}

void UUserWidget::PostDuplicate(bool bDuplicateForPIE)
{
	Super::PostDuplicate(bDuplicateForPIE);
	// The copied flag would make Initialize return at once. Cleared, it runs for the copy, which
	// keeps the tree it came with and has its members bound to that tree.
	bInitialized = false;
	Initialize();
}

// Shared end of the creation overloads. Null when the class is missing, abstract or not a user
// widget, or when Initialize fails; the half-made widget is then marked as garbage.
UUserWidget* UUserWidget::CreateInstanceInternal(UObject* Outer, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName, APlayerController* Player)
{
	UClass* Class = UserWidgetClass.Get();
	if (Class == nullptr || !Class->IsChildOf(UUserWidget::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogUserWidget, Warning, TEXT("CreateWidget cannot make a widget of %s"), Class != nullptr ? *Class->GetName() : TEXT("no class"));
		return nullptr;
	}
	UUserWidget* Widget = NewObject<UUserWidget>(Outer, Class, WidgetName, RF_Transient);
	if (Widget == nullptr)
	{
		return nullptr;
	}
	// Set before Initialize, which hands the player on to nested user widgets and runs
	// NativeOnInitialized, where content may ask for it.
	Widget->OwningPlayer = Player;
	if (!Widget->Initialize())
	{
		Widget->MarkAsGarbage();
		return nullptr;
	}
	return Widget;
}

UUserWidget* UUserWidget::CreateWidgetInstance(APlayerController& InOwningPlayer, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName)
{
	// A remote player's controller on the host gets no widgets.
	if (!InOwningPlayer.IsLocalPlayerController())
	{
		UE_LOG(LogUserWidget, Warning, TEXT("CreateWidget: %s is not a local player's controller"), *InOwningPlayer.GetName());
		return nullptr;
	}
	UWorld* World = InOwningPlayer.GetWorld();
	UGameInstance* GameInstance = World != nullptr ? World->GetGameInstance() : nullptr;
	// The game instance is preferred as outer, which keeps the controller out of the widget's
	// outer chain; the controller serves only when there is no game instance.
	UObject* Outer = GameInstance != nullptr ? static_cast<UObject*>(GameInstance) : static_cast<UObject*>(&InOwningPlayer);
	return CreateInstanceInternal(Outer, UserWidgetClass, WidgetName, &InOwningPlayer);
}

UUserWidget* UUserWidget::CreateWidgetInstance(UWorld& World, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName)
{
	UGameInstance* GameInstance = World.GetGameInstance();
	// May be null, for instance before a local player has a controller; the widget is then made
	// without an owning player.
	APlayerController* Player = GameInstance != nullptr ? GameInstance->GetFirstLocalPlayerController(&World) : nullptr;
	UObject* Outer = GameInstance != nullptr ? static_cast<UObject*>(GameInstance) : static_cast<UObject*>(&World);
	return CreateInstanceInternal(Outer, UserWidgetClass, WidgetName, Player);
}

UUserWidget* UUserWidget::CreateWidgetInstance(UGameInstance& GameInstance, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName)
{
	return CreateInstanceInternal(&GameInstance, UserWidgetClass, WidgetName, GameInstance.GetFirstLocalPlayerController());
}

UUserWidget* UUserWidget::CreateWidgetInstance(UWidget& OwningWidget, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName)
{
	UUserWidget* OwnerUserWidget = Cast<UUserWidget>(&OwningWidget);
	if (OwnerUserWidget == nullptr)
	{
		OwnerUserWidget = OwningWidget.GetOwningUserWidget();
	}
	// The new widget lives in the owner's tree, beside the widgets it will be placed among;
	// without an owner or a tree, the given widget itself is the outer.
	UObject* Outer = OwnerUserWidget != nullptr && OwnerUserWidget->WidgetTree != nullptr ? static_cast<UObject*>(OwnerUserWidget->WidgetTree) : static_cast<UObject*>(&OwningWidget);
	return CreateInstanceInternal(Outer, UserWidgetClass, WidgetName, OwningWidget.GetOwningPlayer());
}

UUserWidget* UUserWidget::CreateWidgetInstance(UWidgetTree& OwningWidgetTree, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName)
{
	const UUserWidget* OwnerUserWidget = Cast<UUserWidget>(OwningWidgetTree.GetOuter());
	return CreateInstanceInternal(&OwningWidgetTree, UserWidgetClass, WidgetName, OwnerUserWidget != nullptr ? OwnerUserWidget->GetOwningPlayer() : nullptr);
}

// Does its work once: later calls answer true until the flag is cleared. False means the widget is
// a class default or template, or that binding failed.
bool UUserWidget::Initialize()
{
	if (bInitialized)
	{
		return true;
	}
	// The class default and templates are never initialised: only widgets made for use.
	if (HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject))
	{
		return false;
	}
	// A copy of a widget comes with its own tree; a new one copies its class's.
	const UWidgetTree* Template = WidgetTree == nullptr ? UE::UMG::Private::FindWidgetTreeTemplate(GetClass()) : nullptr;
	if (Template != nullptr)
	{
		WidgetTree = DuplicateObject<UWidgetTree>(Template, this, TEXT("WidgetTree"));
	}
	// A class without a template still gets an empty tree, so the steps below need no null check.
	if (WidgetTree == nullptr)
	{
		WidgetTree = NewObject<UWidgetTree>(this, TEXT("WidgetTree"), RF_Transient);
	}
	// Nested user widgets copied with the tree are initialised for the same player.
	TArray<UWidget*> Widgets;
	WidgetTree->GetAllWidgets(Widgets);
	for (UWidget* Widget : Widgets)
	{
		if (UUserWidget* Nested = Cast<UUserWidget>(Widget); Nested != nullptr && Nested != this)
		{
			// The player goes in before the nested Initialize, which passes it on to its own
			// nested widgets in the same way.
			Nested->OwningPlayer = OwningPlayer;
			Nested->Initialize();
		}
		Widget->BuildNavigation();
	}
	FString Error;
	const UObject* Culprit = nullptr;
	// On failure bInitialized stays false, so OnWidgetRebuilt does not construct the widget and
	// NativeOnInitialized is not called.
	if (!UE::UMG::Private::BindWidgets(GetClass(), WidgetTree, this, Error, Culprit))
	{
		UE_LOG(LogUserWidget, Error, TEXT("%s: %s"), *GetName(), *Error);
		return false;
	}
	// Set before the event, so a call to Initialize from inside NativeOnInitialized returns at
	// once instead of running it again.
	bInitialized = true;
	NativeOnInitialized();
	return true;
}

// Null is accepted and clears the player; a controller that is not local is ignored and the old
// player stays.
void UUserWidget::SetOwningPlayer(APlayerController* LocalPlayerController)
{
	if (LocalPlayerController != nullptr && !LocalPlayerController->IsLocalPlayerController())
	{
		return;
	}
	const bool bWasRegistered = bInputRegistered;
	// Must come before the assignment: the component is popped from whichever player OwningPlayer
	// names at that moment.
	UnregisterInputComponent();
	OwningPlayer = LocalPlayerController;
	if (bWasRegistered)
	{
		RegisterInputComponent();
	}
}

ULocalPlayer* UUserWidget::GetOwningLocalPlayer() const
{
	const APlayerController* Player = OwningPlayer.Get();
	return Player != nullptr ? Player->GetLocalPlayer() : nullptr;
}

APawn* UUserWidget::GetOwningPlayerPawn() const
{
	const APlayerController* Player = OwningPlayer.Get();
	return Player != nullptr ? Player->GetPawn() : nullptr;
}

// The player's world comes first. Without a player the outers are asked from the nearest outwards,
// and the first that knows a world answers; null if none does.
UWorld* UUserWidget::GetWorld() const
{
	if (const APlayerController* Player = OwningPlayer.Get())
	{
		return Player->GetWorld();
	}
	for (UObject* Outer = GetOuter(); Outer != nullptr; Outer = Outer->GetOuter())
	{
		if (UWorld* World = Outer->GetWorld())
		{
			return World;
		}
	}
	return nullptr;
}

// Does nothing when the widget is on the viewport already, so a second call does not change its
// ZOrder. A widget inside a panel is refused.
void UUserWidget::AddToViewport(int32 ZOrder)
{
	if (bInViewport)
	{
		return;
	}
	if (GetParent() != nullptr)
	{
		UE_LOG(LogUserWidget, Warning, TEXT("%s is in a panel already; it is not added to the viewport"), *GetName());
		return;
	}
	UGameViewportClient* Viewport = GEngine != nullptr ? GEngine->GameViewport : nullptr;
	if (Viewport == nullptr)
	{
		UE_LOG(LogUserWidget, Warning, TEXT("%s: there is no game viewport to add it to"), *GetName());
		return;
	}
	// Set before TakeWidget, so content that runs while the Slate widget is being built already
	// finds the widget marked as on the viewport.
	bInViewport = true;
	Viewport->AddViewportWidgetContent(TakeWidget(), ZOrder, this);
}

bool UUserWidget::AddToPlayerScreen(int32 ZOrder)
{
	AddToViewport(ZOrder);
	// True also when the widget was on the viewport before the call.
	return bInViewport;
}

// Takes the widget off the viewport if it is there, otherwise out of its parent panel.
void UUserWidget::RemoveFromParent()
{
	if (bInViewport)
	{
		// Cleared first, so a RemoveFromParent called from NativeDestruct does not go through the
		// viewport branch a second time.
		bInViewport = false;
		if (UGameViewportClient* Viewport = GEngine != nullptr ? GEngine->GameViewport : nullptr)
		{
			if (const TSharedPtr<SWidget> Slate = GetCachedWidget())
			{
				Viewport->RemoveViewportWidgetContent(Slate.ToSharedRef());
			}
		}
		// Comes after the viewport has dropped the cached Slate widget, which is what it is looked
		// up by. Releasing is also what leads to NativeDestruct.
		ReleaseSlateResources(true);
		return;
	}
	Super::RemoveFromParent();
}

TSharedRef<SWidget> UUserWidget::RebuildWidget()
{
	TSharedRef<SWidget> Slate = Super::RebuildWidget();
	if (WidgetTree != nullptr && WidgetTree->RootWidget != nullptr)
	{
		// Building the root here builds the contents along with the user widget and links the two
		// Slate widgets.
		WidgetTree->RootWidget->TakeWidget()->AssignParentWidget(Slate);
	}
	return Slate;
}

void UUserWidget::OnWidgetRebuilt()
{
	// A rebuild of a constructed widget does not construct it again; a widget whose Initialize
	// failed is not constructed at all.
	if (bConstructed || !bInitialized)
	{
		return;
	}
	// Set before the events so that a listener added in NativeConstruct can be registered straight
	// away.
	bConstructed = true;
	NativePreConstruct();
	NativeConstruct();
	// Picks up listeners added before construction, such as in NativeOnInitialized. If
	// NativeConstruct took the widget down, bConstructed is false again and this does nothing.
	RegisterInputComponent();
}

void UUserWidget::ReleaseSlateResources(bool bReleaseChildren)
{
	const bool bWasConstructed = bConstructed;
	// Cleared before NativeDestruct, so destruction runs once per construction even if the event
	// releases again, and a listener added in the event is not pushed to the player.
	bConstructed = false;
	if (bWasConstructed)
	{
		UnregisterInputComponent();
		NativeDestruct();
	}
	if (bReleaseChildren && WidgetTree != nullptr && WidgetTree->RootWidget != nullptr)
	{
		// The contents are released after NativeDestruct, so the event still finds their Slate
		// widgets.
		WidgetTree->RootWidget->ReleaseSlateResources(true);
	}
	Super::ReleaseSlateResources(bReleaseChildren);
}

// The root's size plus the padding; an empty widget asks for its padding alone. The root's size is
// the one its prepass left, so LayoutChildrenDesiredSize has to run first.
FVector2D UUserWidget::LayoutDesiredSize(float LayoutScale) const
{
	const UWidget* Root = WidgetTree != nullptr ? WidgetTree->RootWidget : nullptr;
	const SWidget* Slate = Root != nullptr ? Root->GetCachedWidget().Get() : nullptr;
	return (Slate != nullptr ? Slate->GetDesiredSize() : FVector2D(0.f, 0.f)) + Padding.GetDesiredSize();
}

void UUserWidget::LayoutChildrenDesiredSize(float LayoutScale)
{
	UWidget* Root = WidgetTree != nullptr ? WidgetTree->RootWidget : nullptr;
	if (SWidget* Slate = Root != nullptr ? Root->GetCachedWidget().Get() : nullptr)
	{
		Slate->SlatePrepass(LayoutScale);
	}
}

void UUserWidget::LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit)
{
	UWidget* Root = WidgetTree != nullptr ? WidgetTree->RootWidget : nullptr;
	SWidget* Slate = Root != nullptr ? Root->GetCachedWidget().Get() : nullptr;
	if (Slate == nullptr)
	{
		return;
	}
	// With 10 of padding on every side, an allotment of 200 by 100 leaves the root 180 by 80 at
	// offset (10, 10). Padding larger than the allotment would give a negative size, so each axis
	// is clamped to 0 below.
	const FVector2D Size = AllottedGeometry.GetLocalSize() - Padding.GetDesiredSize();
	Slate->Arrange(AllottedGeometry.MakeChild(FVector2D(Padding.Left, Padding.Top), FVector2D(FMath::Max(0.f, Size.X), FMath::Max(0.f, Size.Y))), GetCachedWidget()->GetAccumulatedRenderTransform(), Grid, bChildrenMayHit);
}

void UUserWidget::TickSelf(const FGeometry& AllottedGeometry, float DeltaTime)
{
	if (!bConstructed)
	{
		return;
	}
	TickAnimations(DeltaTime);
	// A finished-animation event may have taken the widget down, in which case NativeTick must not
	// run.
	if (bConstructed)
	{
		NativeTick(AllottedGeometry, DeltaTime);
	}
}

void UUserWidget::TickChildren(double CurrentTime, float DeltaTime)
{
	UE::UMG::Private::FWidgetWalkScratch Walk(WidgetTree != nullptr ? WidgetTree->RootWidget : nullptr);
	UWidget* Root = Walk.At(Walk.Begin());
	// The root may have been swapped or the widget taken off the screen by its own tick.
	if (bConstructed && IsValid(Root) && WidgetTree->RootWidget == Root)
	{
		// Only the root is ticked from here; TickTree carries the tick on down the Slate tree.
		if (SWidget* Slate = Root->GetCachedWidget().Get())
		{
			Slate->TickTree(CurrentTime, DeltaTime);
		}
	}
}

void UUserWidget::PaintChildren(FSlateWindowElementList& OutDrawElements, float Opacity) const
{
	const UWidget* Root = WidgetTree != nullptr ? WidgetTree->RootWidget : nullptr;
	if (const SWidget* Slate = Root != nullptr ? Root->GetCachedWidget().Get() : nullptr)
	{
		// Opacity multiplies down the tree: 0.5 from the parent and an alpha of 0.5 here paint the
		// contents at 0.25. Only the alpha is passed on, not the colour.
		Slate->Paint(OutDrawElements, Opacity * ColorAndOpacity.A);
	}
}

// Input ------------------------------------------------------------------------------------

void UUserWidget::InitializeInputComponent()
{
	// Made on first use. Priority and blocking set before that were kept in members and are
	// applied here.
	if (InputComponent != nullptr)
	{
		return;
	}
	InputComponent = NewObject<UInputComponent>(this, TEXT("InputComponent"), RF_Transient);
	InputComponent->Priority = Priority;
	InputComponent->bBlockInput = bStopAction;
}

void UUserWidget::RegisterInputComponent()
{
	APlayerController* Player = OwningPlayer.Get();
	// The component is pushed only when it is not on the stack yet, has bindings, and the widget
	// is constructed with a player. Callers need not check: they call this whenever one of these
	// may have become true.
	if (bInputRegistered || InputComponent == nullptr || Player == nullptr || !bConstructed || !InputComponent->HasBindings())
	{
		return;
	}
	Player->PushInputComponent(InputComponent);
	bInputRegistered = true;
}

void UUserWidget::UnregisterInputComponent()
{
	if (!bInputRegistered)
	{
		return;
	}
	// Cleared even when the player is gone: there is no stack left to pop from, and a later
	// registration must not be blocked.
	bInputRegistered = false;
	if (APlayerController* Player = OwningPlayer.Get())
	{
		Player->PopInputComponent(InputComponent);
	}
}

// Listening again for the same action and event replaces the earlier callback, so one press does
// not run both.
void UUserWidget::ListenForInputAction(FName ActionName, TEnumAsByte<EInputEvent> EventType, bool bConsume, FOnInputAction Callback)
{
	InitializeInputComponent();
	StopListeningForInputAction(ActionName, EventType);
	FInputActionBinding Binding;
	Binding.ActionName = ActionName;
	Binding.KeyEvent = EventType;
	Binding.bConsumeInput = bConsume;
	// A widget's listeners are for menus: they run while the game is paused.
	Binding.bExecuteWhenPaused = true;
	// Bound weakly to the widget: once it is destroyed the binding no longer runs the callback.
	Binding.ActionDelegate.BindWeakLambda(this, [Callback]() { Callback.ExecuteIfBound(); });
	InputComponent->AddActionBinding(MoveTemp(Binding));
	// Comes after the binding is added, since a component without bindings is not pushed. Before
	// construction this does nothing and OnWidgetRebuilt registers instead.
	RegisterInputComponent();
}

void UUserWidget::StopListeningForInputAction(FName ActionName, TEnumAsByte<EInputEvent> EventType)
{
	if (InputComponent == nullptr)
	{
		return;
	}
	// Runs backwards because a removal shifts the later bindings down by one, which a forward loop
	// would skip over.
	for (int32 Index = InputComponent->GetNumActionBindings() - 1; Index >= 0; --Index)
	{
		const FInputActionBinding& Binding = InputComponent->GetActionBinding(Index);
		if (Binding.ActionName == ActionName && Binding.KeyEvent == EventType)
		{
			InputComponent->RemoveActionBinding(Index);
		}
	}
	// With no bindings left the component comes off the player's stack; it is kept for the next
	// listener.
	if (!InputComponent->HasBindings())
	{
		UnregisterInputComponent();
	}
}

void UUserWidget::StopListeningForAllInputActions()
{
	if (InputComponent != nullptr)
	{
		InputComponent->ClearActionBindings();
		UnregisterInputComponent();
	}
}

// Matches the action under any event type, pressed or released.
bool UUserWidget::IsListeningForInputAction(FName ActionName) const
{
	for (int32 Index = 0; InputComponent != nullptr && Index < InputComponent->GetNumActionBindings(); ++Index)
	{
		if (InputComponent->GetActionBinding(Index).ActionName == ActionName)
		{
			return true;
		}
	}
	return false;
}

// The value is stored even without a component, for InitializeInputComponent to apply later.
void UUserWidget::SetInputActionPriority(int32 NewPriority)
{
	Priority = NewPriority;
	if (InputComponent != nullptr)
	{
		// The stack is ordered by priority when pushed: push again at the new one.
		const bool bWasRegistered = bInputRegistered;
		UnregisterInputComponent();
		InputComponent->Priority = NewPriority;
		if (bWasRegistered)
		{
			RegisterInputComponent();
		}
	}
}

void UUserWidget::SetInputActionBlocking(bool bShouldBlock)
{
	bStopAction = bShouldBlock;
	if (InputComponent != nullptr)
	{
		// Changed in place: unlike the priority, it does not affect the order of the stack, so
		// nothing is pushed again.
		InputComponent->bBlockInput = bShouldBlock;
	}
}

// Events -----------------------------------------------------------------------------------

FReply UUserWidget::HandleKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent, bool bPreview)
{
	// The Handle functions forward to the NativeOn ones, which content classes override. Preview
	// and normal key presses arrive here together and are told apart by bPreview.
	return bPreview ? NativeOnPreviewKeyDown(InGeometry, InKeyEvent) : NativeOnKeyDown(InGeometry, InKeyEvent);
}

FReply UUserWidget::HandleKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	return NativeOnKeyUp(InGeometry, InKeyEvent);
}

FReply UUserWidget::HandlePreviewMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	return NativeOnPreviewMouseButtonDown(InGeometry, InMouseEvent);
}

FReply UUserWidget::HandleMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	return NativeOnMouseButtonDown(InGeometry, InMouseEvent);
}

FReply UUserWidget::HandleMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	return NativeOnMouseButtonUp(InGeometry, InMouseEvent);
}

FReply UUserWidget::HandleMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	return NativeOnMouseMove(InGeometry, InMouseEvent);
}

FReply UUserWidget::HandleMouseWheel(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	return NativeOnMouseWheel(InGeometry, InMouseEvent);
}

FReply UUserWidget::HandleFocusReceived(const FGeometry& InGeometry, const FFocusEvent& InFocusEvent)
{
	return NativeOnFocusReceived(InGeometry, InFocusEvent);
}

// This and the handlers below leave the event unhandled unless a subclass overrides them.
FReply UUserWidget::NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	return FReply::Unhandled();
}

FReply UUserWidget::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	return FReply::Unhandled();
}

FReply UUserWidget::NativeOnKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	return FReply::Unhandled();
}

FReply UUserWidget::NativeOnPreviewMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	return FReply::Unhandled();
}

FReply UUserWidget::NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	return FReply::Unhandled();
}

FReply UUserWidget::NativeOnMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	return FReply::Unhandled();
}

FReply UUserWidget::NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	return FReply::Unhandled();
}

FReply UUserWidget::NativeOnMouseWheel(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	return FReply::Unhandled();
}

FReply UUserWidget::NativeOnFocusReceived(const FGeometry& InGeometry, const FFocusEvent& InFocusEvent)
{
	return FReply::Unhandled();
}

// Animations -------------------------------------------------------------------------------

bool UUserWidget::PlayAnimation(UWidgetAnimation* InAnimation, float StartAtTime, int32 NumLoopsToPlay, EUMGSequencePlayMode::Type PlayMode, float PlaybackSpeed)
{
	if (InAnimation == nullptr)
	{
		return false;
	}
	const float End = InAnimation->GetEndTime();
	// An animation has at most one entry: playing it again restarts that entry with the new
	// settings, and no finished event is sent for the play cut short.
	FActiveAnimation* Playback = ActiveAnimations.FindByPredicate([InAnimation](const FActiveAnimation& Active) { return Active.Animation.Get() == InAnimation; });
	if (Playback == nullptr)
	{
		Playback = &ActiveAnimations.AddDefaulted_GetRef();
		Playback->Animation = InAnimation;
	}
	// The sign of the speed is dropped; direction comes from PlayMode alone.
	Playback->Speed = FMath::Abs(PlaybackSpeed);
	Playback->bPingPong = PlayMode == EUMGSequencePlayMode::PingPong;
	Playback->bForward = PlayMode != EUMGSequencePlayMode::Reverse;
	// A leg is one run from end to end, and a ping-pong loop has two: 3 loops make 6 legs. A count
	// of 0 or less leaves LegsLeft at 0, which means endless.
	const int32 Loops = FMath::Max(0, NumLoopsToPlay);
	Playback->LegsLeft = Playback->bPingPong ? Loops * 2 : Loops;
	// Reverse play starts from the end, StartAtTime before it.
	const float Start = FMath::Clamp(StartAtTime, 0.f, End);
	// With an end time of 2 and StartAtTime 0.5, forward play starts at 0.5 and reverse play at
	// 1.5.
	Playback->Time = Playback->bForward ? Start : End - Start;
	// Applies the first pose now rather than at the next tick, so the widget is not shown for a
	// frame in its old state.
	InAnimation->Evaluate(*this, Playback->Time);
	return true;
}

// Leaves the widgets at the pose last applied. The entry is removed before the event, so a handler
// may play the same animation again.
void UUserWidget::StopAnimation(const UWidgetAnimation* InAnimation)
{
	const int32 Index = ActiveAnimations.IndexOfByPredicate([InAnimation](const FActiveAnimation& Active) { return Active.Animation.Get() == InAnimation; });
	if (Index != INDEX_NONE)
	{
		ActiveAnimations.RemoveAt(Index);
		NotifyAnimationFinished(const_cast<UWidgetAnimation*>(InAnimation));
	}
}

void UUserWidget::StopAllAnimations()
{
	// The list is emptied before any event runs, so animations that a handler starts go into the
	// fresh list and are not stopped here.
	TArray<FActiveAnimation> Stopped = MoveTemp(ActiveAnimations);
	ActiveAnimations.Reset();
	for (const FActiveAnimation& Playback : Stopped)
	{
		NotifyAnimationFinished(Playback.Animation.Get());
	}
}

bool UUserWidget::IsAnimationPlaying(const UWidgetAnimation* InAnimation) const
{
	return InAnimation != nullptr && ActiveAnimations.ContainsByPredicate([InAnimation](const FActiveAnimation& Active) { return Active.Animation.Get() == InAnimation; });
}

float UUserWidget::GetAnimationCurrentTime(const UWidgetAnimation* InAnimation) const
{
	const FActiveAnimation* Playback = ActiveAnimations.FindByPredicate([InAnimation](const FActiveAnimation& Active) { return Active.Animation.Get() == InAnimation; });
	// 0 when the animation is not playing, which cannot be told apart from one at its start;
	// IsAnimationPlaying can tell.
	return Playback != nullptr ? Playback->Time : 0.f;
}

// A binding stays after it has fired, until UnbindAllFromAnimationFinished. Binding the same
// delegate twice runs it twice.
void UUserWidget::BindToAnimationFinished(UWidgetAnimation* Animation, FWidgetAnimationDynamicEvent Delegate)
{
	if (Animation != nullptr && Delegate.IsBound())
	{
		FinishedBindings.Add({Animation, Delegate});
	}
}

void UUserWidget::UnbindAllFromAnimationFinished(UWidgetAnimation* Animation)
{
	FinishedBindings.RemoveAll([Animation](const FFinishedBinding& Binding) { return Binding.Animation.Get() == Animation; });
}

// Moves one playback on by DeltaTime at its speed and answers whether its last leg has ended.
// Example: ping-pong, end time 2, at 1.5 going forward with a step of 1. The first 0.5 reaches the
// end, the direction flips, and the other 0.5 brings Time back to 1.5.
bool UUserWidget::AdvanceAnimation(FActiveAnimation& Playback, float DeltaTime, float EndTime)
{
	if (EndTime <= 0.f)
	{
		// Nothing to play: a counted play ends at once, an endless one stays at its only frame.
		Playback.Time = 0.f;
		return Playback.LegsLeft > 0;
	}
	float Step = DeltaTime * Playback.Speed;
	// Whole legs inside one step are run through, a bounded number of them.
	for (int32 Guard = 0; Guard < 1024; ++Guard)
	{
		// The time left in the current leg. A step of exactly this length completes the leg.
		const float Room = Playback.bForward ? EndTime - Playback.Time : Playback.Time;
		if (Step < Room)
		{
			Playback.Time += Playback.bForward ? Step : -Step;
			return false;
		}
		Step -= Room;
		Playback.Time = Playback.bForward ? EndTime : 0.f;
		// An endless play has LegsLeft 0 and skips the countdown. A finishing play returns here,
		// before flipping or wrapping, so Time rests at the end it reached.
		if (Playback.LegsLeft > 0 && --Playback.LegsLeft == 0)
		{
			return true;
		}
		if (Playback.bPingPong)
		{
			Playback.bForward = !Playback.bForward;
		}
		else
		{
			// The next leg of a one-way play starts over from the opposite end.
			Playback.Time = Playback.bForward ? 0.f : EndTime;
		}
	}
	// Reached after 1024 legs in one tick, as a long frame with a very short animation may need;
	// the rest of the step is dropped and play goes on next tick.
	return false;
}

void UUserWidget::TickAnimations(float DeltaTime)
{
	if (ActiveAnimations.Num() == 0)
	{
		return;
	}
	// Finished ones are taken off the list before their events run: an event may play, stop
	// or destroy anything.
	TArray<UWidgetAnimation*, TInlineAllocator<4>> Finished;
	for (int32 Index = 0; Index < ActiveAnimations.Num();)
	{
		FActiveAnimation& Playback = ActiveAnimations[Index];
		UWidgetAnimation* Animation = Playback.Animation.Get();
		if (Animation == nullptr)
		{
			// The animation object is gone, so there is nothing to evaluate or report. Index stays
			// put because the next entry has moved into this place.
			ActiveAnimations.RemoveAt(Index);
			continue;
		}
		const bool bDone = AdvanceAnimation(Playback, DeltaTime, Animation->GetEndTime());
		// Evaluated before a finished entry is removed, so the widgets end on the exact final
		// pose.
		Animation->Evaluate(*this, Playback.Time);
		if (bDone)
		{
			Finished.Add(Animation);
			ActiveAnimations.RemoveAt(Index);
			continue;
		}
		++Index;
	}
	for (UWidgetAnimation* Animation : Finished)
	{
		NotifyAnimationFinished(Animation);
	}
}

// The virtual event comes first, then the bound delegates in the order they were added. Null, from
// an animation that no longer exists, is ignored.
void UUserWidget::NotifyAnimationFinished(UWidgetAnimation* Animation)
{
	if (Animation == nullptr)
	{
		return;
	}
	OnAnimationFinished(Animation);
	// A copy: a handler may bind or unbind.
	const TArray<FFinishedBinding> Bindings = FinishedBindings;
	// Because the loop walks the copy, a binding removed by a handler still runs this time and one
	// added by a handler waits for the next finish.
	for (const FFinishedBinding& Binding : Bindings)
	{
		if (Binding.Animation.Get() == Animation)
		{
			Binding.Delegate.ExecuteIfBound();
		}
	}
}
