// The host's co-op aids a frame: the tethering update of both players' tethers (the client's
// measured against the host's, 500 apart, in Normal) plus both players' downing tests (alive,
// and with the client downed: the bleed-out and teleport-to-safety checks), with counter "allocs"
// (heap allocations per frame, 0 after warm-up): at most 3 µs a frame. And a ping on an actor
// with an adornment, shown and taken back (its adornment and map icon made and removed): at
// most 20 µs.
#include "AimWorld.h"
#include "Game/Components/PlayerMpDowningComponent.h"
#include "Game/Components/PlayerTetheringComponent.h"
#include "Game/Components/PingableComponent.h"
#include "Game/Components/PlayerTetheringSettingsDataAsset.h"
#include "UI/PingActorAdornmentWidget.h"

#include "AllocationCounter.h"

namespace
{
	void BM_CoopAidsFrame(benchmark::State& State)
	{
		PlayerBenchmark::FAimWorld Scene;
		ACorvainPlayerController* Partner = Scene.World->SpawnActor<ACorvainPlayerController>();
		Partner->PlayerState = Scene.World->SpawnActor<ACorvainPlayerState>();
		APlayerCharacter* PartnerCharacter = Scene.World->SpawnActor<APlayerCharacter>(FVector(500.f, 0.f, 200.f), FRotator::ZeroRotator);
		Partner->Possess(PartnerCharacter);
		PartnerCharacter->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
		UPlayerTetheringSettingsDataAsset* Settings = NewObject<UPlayerTetheringSettingsDataAsset>(Scene.World);
		Scene.Controller->InitTethering(Partner);
		Partner->InitTethering(Scene.Controller);
		TArray<UPlayerTetheringComponent*> Tethers = {Scene.Controller->GetPlayerTetheringComponent(), Partner->GetPlayerTetheringComponent()};
		TArray<UPlayerMpDowningComponent*> Downings;
		for (APlayerCharacter* Player : {Scene.Character, PartnerCharacter})
		{
			UPlayerMpDowningComponent* Downing = NewObject<UPlayerMpDowningComponent>(Player);
			Downing->RegisterComponent();
			Downings.Add(Downing);
		}
		for (UPlayerTetheringComponent* Tether : Tethers)
		{
			Tether->TetheringSettings = Settings;
		}
		if (State.range(0) != 0)
		{
			PartnerCharacter->SetDownedState(EDownedState::Downed);
		}
		FActorComponentTickFunction* NoTick = nullptr;
		const auto Frame = [&] {
			for (UPlayerTetheringComponent* Tether : Tethers)
			{
				Tether->TickComponent(PlayerBenchmark::FrameDelta, LEVELTICK_All, NoTick);
			}
			for (UPlayerMpDowningComponent* Downing : Downings)
			{
				Downing->TickComponent(PlayerBenchmark::FrameDelta, LEVELTICK_All, NoTick);
			}
		};
		for (int32 Warm = 0; Warm < 10; ++Warm)
		{
			Frame();
		}
		if (Tethers[1]->GetCurrentTetheringState() != EPlayerTetheringState::Normal)
		{
			State.SkipWithError("the tether is not in its normal state");
			return;
		}
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			Frame();
			Allocations += AllocationCounter::Stop();
		}
		PlayerBenchmark::ReportAllocations(State, Allocations);
	}
	BENCHMARK(BM_CoopAidsFrame)->Arg(0)->Arg(1);

	void BM_PingWithAdornment(benchmark::State& State)
	{
		PlayerBenchmark::FAimWorld Scene;
		AActor* Target = Scene.World->SpawnActor<AActor>();
		USceneComponent* Root = NewObject<USceneComponent>(Target, TEXT("Root"));
		Target->SetRootComponent(Root);
		Root->RegisterComponent();
		UPingableComponent* Pingable = NewObject<UPingableComponent>(Target);
		Pingable->Adornment = UPingActorAdornmentWidget::StaticClass();
		Pingable->RegisterComponent();
		const FGuid Guid = FGuid::NewGuid();
		for (auto _ : State)
		{
			Pingable->Ping(Guid, false);
			Pingable->CancelPing();
		}
		if (Pingable->IsPinged)
		{
			State.SkipWithError("the ping was not taken back");
		}
	}
	BENCHMARK(BM_PingWithAdornment);
}
