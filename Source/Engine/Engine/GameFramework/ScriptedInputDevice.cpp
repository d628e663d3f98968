#include "GameFramework/ScriptedInputDevice.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/InputScriptConditions.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Misc/OutputDevice.h"
#include "UObject/WeakObjectPtr.h"

DEFINE_LOG_CATEGORY_STATIC(LogInputScript, Log, All);

namespace
{
	// What a command says goes to the log as it is said, as a typed command's does.
	class FExecOutput : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			if (GLog != nullptr)
			{
				GLog->Serialize(V, Verbosity, Category);
			}
		}
	};
}

FScriptedInputDevice::FScriptedInputDevice(FInputScript InScript, TFunction<APlayerController*()> InFindPlayer)
	: Script(MoveTemp(InScript))
	, FindPlayer(MoveTemp(InFindPlayer))
{
}

TSharedRef<FScriptedInputDevice> FScriptedInputDevice::ForGameInstance(FInputScript InScript, UGameInstance* GameInstance)
{
	TWeakObjectPtr<UGameInstance> WeakInstance(GameInstance);
	return MakeShared<FScriptedInputDevice>(MoveTemp(InScript), [WeakInstance]() -> APlayerController* {
		const UGameInstance* Instance = WeakInstance.Get();
		return Instance != nullptr ? Instance->GetFirstLocalPlayerController() : nullptr;
	});
}

void FScriptedInputDevice::Tick(float DeltaTime)
{
	LastDeltaTime = DeltaTime;
	if (bWaiting)
	{
		return;
	}
	if (Frame >= 0)
	{
		++Frame;
		Time += DeltaTime;
		return;
	}
	const APlayerController* Controller = FindPlayer();
	if (Controller != nullptr && Controller->GetPawn() != nullptr)
	{
		Frame = 0;
	}
}

namespace
{
	// A key reaches the player as a real one does: through the game viewport (focused widgets
	// first), straight to the controller when there is no viewport.
	void SendScriptedKey(APlayerController& Controller, const FKey& Key, EInputEvent Event, float Amount)
	{
		UGameViewportClient* Viewport = GEngine != nullptr ? GEngine->GameViewport : nullptr;
		const ULocalPlayer* Player = Controller.GetLocalPlayer();
		if (Viewport != nullptr && Player != nullptr && Viewport->GetGameInstance() == Player->GetGameInstance())
		{
			Viewport->InputKey(FInputKeyEventArgs(nullptr, Player->GetControllerId(), Key, Event, Amount));
			return;
		}
		Controller.InputKey(Key, Event, Amount, Key.IsGamepadKey());
	}
}

bool FScriptedInputDevice::IsDue(const FInputScriptEvent& Event) const
{
	// A small tolerance so that "T1" is due on frame 60 at 1/60 s a frame despite float sums.
	return Event.Frame >= 0 ? Frame >= Event.Frame : Time + 1e-6 >= Event.Time;
}

void FScriptedInputDevice::SendControllerEvents()
{
	APlayerController* Controller = Frame >= 0 ? FindPlayer() : nullptr;
	if (Controller == nullptr)
	{
		return;
	}
	// Last frame's taps end first: a key is down for at least one frame, as a real press is, so
	// a handler that acts on the held key (a jump that stops on release) sees it.
	for (const FKey& Key : TappedKeys)
	{
		SendScriptedKey(*Controller, Key, IE_Released, 0.f);
	}
	TappedKeys.Reset();
	const TArray<FInputScriptEvent>& Events = Script.GetEvents();
	while (NextEvent < Events.Num() && IsDue(Events[NextEvent]))
	{
		const FInputScriptEvent& Event = Events[NextEvent];
		bWaiting = Event.Kind == FInputScriptEvent::EKind::Wait && !ConditionHolds(*Controller, Event);
		if (bWaiting)
		{
			break;
		}
		Send(*Controller, Events[NextEvent++]);
	}
	for (const TPair<FKey, float>& Axis : HeldAxes)
	{
		if (Axis.Value != 0.f)
		{
			Controller->InputAxis(Axis.Key, Axis.Value, LastDeltaTime, 1, Axis.Key.IsGamepadKey());
		}
	}
}

bool FScriptedInputDevice::ConditionHolds(const APlayerController& Controller, const FInputScriptEvent& Event)
{
	const FInputScriptConditions::FCondition* Condition = FInputScriptConditions::Find(Event.Condition);
	UWorld* World = Controller.GetWorld();
	return Condition != nullptr && World != nullptr && (*Condition)(*World, Event.Arguments);
}

void FScriptedInputDevice::Send(APlayerController& Controller, const FInputScriptEvent& Event)
{
	const bool bGamepad = Event.Key.IsGamepadKey();
	switch (Event.Kind)
	{
	case FInputScriptEvent::EKind::Down:
		SendScriptedKey(Controller, Event.Key, IE_Pressed, 1.f);
		break;
	case FInputScriptEvent::EKind::Up:
		SendScriptedKey(Controller, Event.Key, IE_Released, 0.f);
		break;
	case FInputScriptEvent::EKind::Tap:
		SendScriptedKey(Controller, Event.Key, IE_Pressed, 1.f);
		TappedKeys.AddUnique(Event.Key);
		break;
	case FInputScriptEvent::EKind::Axis:
	{
		TPair<FKey, float>* Held = HeldAxes.FindByPredicate([&Event](const TPair<FKey, float>& Axis) { return Axis.Key == Event.Key; });
		if (Held == nullptr)
		{
			HeldAxes.Emplace(Event.Key, Event.Value);
		}
		else
		{
			Held->Value = Event.Value;
		}
		// A release reads 0 from this frame on; a held value is sent with the others.
		if (Event.Value == 0.f)
		{
			Controller.InputAxis(Event.Key, 0.f, LastDeltaTime, 1, bGamepad);
		}
		break;
	}
	case FInputScriptEvent::EKind::Exec:
		RunExec(Controller, Event);
		break;
	case FInputScriptEvent::EKind::Wait:
	case FInputScriptEvent::EKind::End:
		break;
	}
}

void FScriptedInputDevice::RunExec(APlayerController& Controller, const FInputScriptEvent& Event) const
{
	// As a player typing it, but a command nothing takes names the script's line.
	FExecOutput Output;
	if (GEngine == nullptr || !GEngine->Exec(Controller.GetWorld(), *Event.Command, Output))
	{
		UE_LOG(LogInputScript, Warning, TEXT("%s:%d: exec \"%s\": nothing takes this command"), *Script.GetSourceName(), Event.Line, *Event.Command);
	}
}
