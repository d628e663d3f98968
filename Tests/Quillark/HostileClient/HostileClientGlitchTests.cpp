// The table's row for a co-op client's glitch state: the host takes a state a player shows, for
// a viewer there is, with its proxy where the player's mesh is, and refuses the rest.
#include "HostileClientTest.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Components/PlayerGlitchComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include <limits>

// Sends glitch states from a joined client and checks what the host's component keeps. The fixture
// puts one component on the client's copy of its pawn and one on the host's copy; calls go out
// through Own and results are read from OnHost. The first test shows that an ordinary change
// arrives, so the refusals in the second cannot pass merely because nothing gets through.
HOSTILE_CLIENT_ROW(UPlayerGlitchComponent, ServerChangeState);

namespace
{
	// The client's character with a glitch component of the same name on both machines.
	class FHostileGlitchTest : public FHostileClientTest
	{
	protected:
		virtual void SetUp() override
		{
			// The base set-up runs first, since the two lines after it look up the client's pawn
			// in each world.
			FHostileClientTest::SetUp();
			Own = AddGlitch(ClientPC()->GetPawn<APlayerCharacter>());
			OnHost = AddGlitch(ClientPawnOnServer());
			Step(2);
		}

		static UPlayerGlitchComponent* AddGlitch(APlayerCharacter* Character)
		{
			// The fixed name gives both copies the same path below their pawn, so a call sent on
			// one can find the other. A generated name could differ between the machines.
			UPlayerGlitchComponent* Glitch = NewObject<UPlayerGlitchComponent>(Character, TEXT("Glitch"));
			Glitch->RegisterComponent();
			return Glitch;
		}

		FString HostState() const
		{
			// Both target slots and the first slot's transform go into one text, so a refused call
			// that still changed a state or moved that proxy gives a different string.
			return FString::Printf(TEXT("%d %d %s"), int32(OnHost->CurrentStates[0]), int32(OnHost->CurrentStates[1]), *OnHost->CurrentMeshTransforms[0].ToString());
		}

		// Read from the host's pawn, so a case that is not about the place offers the transform
		// the host itself holds.
		FTransform MeshTransform() const { return ClientPawnOnServer()->GetMesh()->GetComponentTransform(); }

		UPlayerGlitchComponent* Own = nullptr;
		UPlayerGlitchComponent* OnHost = nullptr;
	};
}

TEST_F(FHostileGlitchTest, AStateOfTheClientReachesTheHost)
{
	Own->ChangeState(EPlayerGlitchState::GlitchedOut, EPlayerGlitchTarget::Remote);
	// The change has to travel first, so the test polls up to a limit instead of reading at once.
	// A Remote target lands in slot 1.
	EXPECT_TRUE(StepUntil([&] { return OnHost->CurrentStates[1] == EPlayerGlitchState::GlitchedOut; }, 30));
}

TEST_F(FHostileGlitchTest, StatesNoPlayerShowsAreRefused)
{
	const float NotANumber = std::numeric_limits<float>::quiet_NaN();
	const auto State = [&] { return HostState(); };
	const FTransform Far(MeshTransform().GetLocation() + FVector(5000.f, 0.f, 0.f));
	// Stands exactly at the mesh with 100 times the scale on each axis, so distance cannot be what
	// gets it refused.
	const FTransform Huge(FRotator::ZeroRotator, MeshTransform().GetLocation(), FVector(100.f));
	const FHostileCall Cases[] = {
		{TEXT("an unchanged state"), TEXT("LogTemp"), "the state is none a player shows",
			[&] { Own->ServerChangeState(EPlayerGlitchState::Unchanged, EPlayerGlitchTarget::Local, MeshTransform()); }, State},
		{TEXT("a state past the last"), TEXT("LogNet"), "a parameter holds a value its type does not have",
			[&] { Own->ServerChangeState(static_cast<EPlayerGlitchState>(9), EPlayerGlitchTarget::Local, MeshTransform()); }, State},
		{TEXT("a target past the last"), TEXT("LogNet"), "a parameter holds a value its type does not have",
			[&] { Own->ServerChangeState(EPlayerGlitchState::GlitchedOut, static_cast<EPlayerGlitchTarget>(7), MeshTransform()); }, State},
		{TEXT("a proxy far from the player"), TEXT("LogTemp"), "would not stand where the player's mesh is",
			[&] { Own->ServerChangeState(EPlayerGlitchState::GlitchedOut, EPlayerGlitchTarget::Local, Far); }, State},
		{TEXT("a proxy a hundred times the player's size"), TEXT("LogTemp"), "would not stand where the player's mesh is",
			[&] { Own->ServerChangeState(EPlayerGlitchState::GlitchedOut, EPlayerGlitchTarget::Local, Huge); }, State},
		{TEXT("a proxy at no number"), TEXT("LogTemp"), "would not stand where the player's mesh is",
			[&] { Own->ServerChangeState(EPlayerGlitchState::GlitchedOut, EPlayerGlitchTarget::Local, FTransform(FVector(NotANumber, 0.f, 0.f))); }, State},
	};
	ExpectEachRefused(Cases);
}
