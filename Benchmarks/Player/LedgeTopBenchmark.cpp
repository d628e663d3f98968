// One ledge-top search of the vault's fan (three directions, 60 degrees) before a ledge that
// every direction finds, each with its wall face and the room test on top. Budget: 15 us a
// search. Counter: "found" per search (1: the ledge was found).
#include "AimWorld.h"
#include "Components/CapsuleComponent.h"
#include "CorvainGeometryUtil.h"

static void BM_FindLedgeTop(benchmark::State& State)
{
	PlayerBenchmark::FAimWorld Scene;
	APlayerCharacter* Character = Scene.Character;
	const UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
	const float Radius = Capsule->GetScaledCapsuleRadius();
	const float HalfHeight = Capsule->GetScaledCapsuleHalfHeight();
	const FVector Root = Character->GetActorLocation();
	const float Feet = Root.Z - HalfHeight;
	// The face between the capsule's front and the fan's outer columns, the top 0.4 of the way up.
	const float Face = Root.X + Radius + 4.f;
	const float Top = Feet + 0.8f * HalfHeight;
	Scene.AddBox(FVector(Face + 200.f, Root.Y, Top - 100.f), FVector(200.f, 500.f, 100.f));
	int64 Found = 0;
	FVector Stand;
	FVector WallTop;
	FVector WallNormal;
	for (auto _ : State)
	{
		Found += UCorvainGeometryUtil::FindLedgeTop(Character, FRotator::ZeroRotator, 60.f, 2, 15.f, 0.3f, 0.6f, true, true, 30.1f, 35.f, 25.f, 90.f, Stand, WallTop, WallNormal) ? 1 : 0;
	}
	State.counters["found"] = benchmark::Counter(static_cast<double>(Found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FindLedgeTop);
