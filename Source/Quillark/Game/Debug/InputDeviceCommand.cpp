// "Quillark.Input.Device <connect|disconnect|use> <gamepad|keyboard|mouse> [id interface]": raises
// the engine's device notifications as a plugged, pulled or used device would, so that a headless
// run can show how the local player's controller reacts ("Controller: ..." in the log). A gamepad
// is id 0 of "XInput" unless given.
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Player/CorvainPlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Misc/CoreDelegates.h"
#include "UI/PeripheralDisconnectWidget.h"
#include "UI/PeripheralType.h"
#include "ZRNScreenManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogInputDeviceCommand, Log, All);

namespace
{
	const TCHAR* const Usage = TEXT("Quillark.Input.Device <connect|disconnect|use> <gamepad|keyboard|mouse> [id interface]");
	// Engine controller ids are small; anything else is a typing error.
	constexpr int32 MaxControllerId = 255;

	const TCHAR* PeripheralName(EPeripheralType Type)
	{
		switch (Type)
		{
		case EPeripheralType::Controller:
			return TEXT("Controller");
		case EPeripheralType::Keyboard:
			return TEXT("Keyboard");
		case EPeripheralType::Mouse:
			return TEXT("Mouse");
		}
		// Reached only for a value that has no case above.
		return TEXT("?");
	}

	// What the local player's controller made of a loss: its screen open, waiting, or none.
	FString DescribeDisconnectScreen(UWorld* World)
	{
		const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(UCorvainGameplayStatics::GetLocalPlayerController(World, 0));
		// Asked before the screen manager, so a loss that is still waiting is reported as pending
		// whatever screen is on top.
		if (Controller != nullptr && Controller->IsPeripheralDisconnectPending())
		{
			return FString::Printf(TEXT("disconnect screen pending (%s)"), PeripheralName(Controller->GetPendingPeripheralType()));
		}
		const UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(World);
		// Only the topmost screen is looked at: a disconnect screen covered by another one reads
		// as "no disconnect screen".
		const UPeripheralDisconnectWidget* Screen = Screens != nullptr ? Cast<UPeripheralDisconnectWidget>(Screens->GetTopmostScreen().Get()) : nullptr;
		return Screen != nullptr ? FString::Printf(TEXT("disconnect screen (%s)"), PeripheralName(Screen->PeripheralType)) : FString(TEXT("no disconnect screen"));
	}

	// Sums up the local player's cached controllers, for example "2 cached, XInput 0 in use".
	FString DescribeCache(UWorld* World)
	{
		ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(UCorvainGameplayStatics::GetLocalPlayerController(World, 0));
		if (Controller == nullptr)
		{
			return TEXT("no local player");
		}
		int32 InUse = INDEX_NONE;
		const TArray<FCachedControllerData>& Cache = Controller->GetCachedControllers();
		// The loop condition also tests InUse, so the search ends at the first entry in use: flags
		// false, true, true give index 1.
		for (int32 Index = 0; Index < Cache.Num() && InUse == INDEX_NONE; ++Index)
		{
			InUse = Cache[Index].inUse ? Index : INDEX_NONE;
		}
		// InUse indexes the cache only in the second branch, where the loop has set it to a valid
		// entry.
		return InUse == INDEX_NONE ? FString::Printf(TEXT("%d cached, none in use"), Cache.Num())
			: FString::Printf(TEXT("%d cached, %s %d in use"), Cache.Num(), *Cache[InUse].ControllerInterface, Cache[InUse].ControllerId);
	}

	// Relies on RaiseDeviceEvent having checked Action: whatever is neither "use" nor "connect" is
	// taken as a disconnection.
	void RaiseGamepad(const FString& Action, int32 ControllerId, const FString& Interface, UWorld* World)
	{
		if (Action == TEXT("use"))
		{
			FCoreDelegates::OnControllerUsageChange.Broadcast(ControllerId, Interface);
			// The cache is described after the broadcast, so the line shows what the listeners
			// have already done to it.
			UE_LOG(LogInputDeviceCommand, Log, TEXT("Controller: gamepad %d (%s) used, %s"), ControllerId, *Interface, *DescribeCache(World));
			return;
		}
		const bool bConnected = Action == TEXT("connect");
		// Both delegates are raised, since a listener may be bound to the one with the interface
		// name or to the one without. A listener bound to both hears the change twice.
		FCoreDelegates::OnControllerConnectionChange.Broadcast(bConnected, 0, ControllerId);
		FCoreDelegates::OnControllerConnectionChangeWithInterfaceName.Broadcast(bConnected, 0, ControllerId, Interface);
		UE_LOG(LogInputDeviceCommand, Log, TEXT("Controller: gamepad %d (%s) %s, %s, %s"), ControllerId, *Interface, bConnected ? TEXT("connected") : TEXT("disconnected"), *DescribeCache(World), *DescribeDisconnectScreen(World));
	}

	void RaiseDeviceEvent(const TArray<FString>& Args, UWorld* World)
	{
		// Lower-casing makes both words case-insensitive. A missing argument becomes an empty
		// string, which matches no known word and so ends at the usage line.
		const FString Action = Args.Num() > 0 ? Args[0].ToLower() : FString();
		const FString Device = Args.Num() > 1 ? Args[1].ToLower() : FString();
		const bool bKnownAction = Action == TEXT("connect") || Action == TEXT("disconnect") || Action == TEXT("use");
		const bool bKnownDevice = Device == TEXT("gamepad") || Device == TEXT("keyboard") || Device == TEXT("mouse");
		int32 ControllerId = 0;
		const bool bIdGiven = Args.Num() > 2;
		// The order of the tests matters: ControllerId is assigned only once the text is known to
		// be numeric, then range-checked. "300" is numeric but exceeds 255, so it is refused; with
		// no id given, ControllerId stays 0.
		const bool bIdValid = !bIdGiven || (Args[2].IsNumeric() && (ControllerId = FCString::Atoi(*Args[2])) >= 0 && ControllerId <= MaxControllerId);
		// "use" is accepted for gamepads only, because the keyboard and mouse path below raises
		// nothing but connection changes.
		if (!bKnownAction || !bKnownDevice || !bIdValid || (Action == TEXT("use") && Device != TEXT("gamepad")))
		{
			UE_LOG(LogInputDeviceCommand, Warning, TEXT("usage: %s"), Usage);
			return;
		}
		if (Device == TEXT("gamepad"))
		{
			// The interface name is passed on as typed, without lower-casing, so its case must
			// match what the listeners expect.
			RaiseGamepad(Action, ControllerId, Args.Num() > 3 ? Args[3] : FString(TEXT("XInput")), World);
			return;
		}
		// Action can only be "connect" or "disconnect" here. The conditional below picks the
		// delegate by device, and both take just the new state.
		const bool bConnected = Action == TEXT("connect");
		(Device == TEXT("keyboard") ? FCoreDelegates::OnKeyboardConnectionChange : FCoreDelegates::OnMouseConnectionChange).Broadcast(bConnected);
		UE_LOG(LogInputDeviceCommand, Log, TEXT("Controller: %s %s, %s"), *Device, bConnected ? TEXT("connected") : TEXT("disconnected"), *DescribeDisconnectScreen(World));
	}

	// Constructing this static object registers the command with the console.
	FAutoConsoleCommandWithWorldAndArgs InputDeviceCommand(TEXT("Quillark.Input.Device"),
		TEXT("Raises a device's connection, disconnection or use: <connect|disconnect|use> <gamepad|keyboard|mouse> [id interface]"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&RaiseDeviceEvent));
}
