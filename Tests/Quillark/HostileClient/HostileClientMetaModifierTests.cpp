// A hostile co-op client asks the host to make or remove meta-modifiers it may not: the host
// changes nothing and logs each refusal once a second.
#include "HostileClientTest.h"

#include "Game/Components/MetaModifierBaseComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Player/PlayerCharacter.h"
#include "Misc/Paths.h"

#include <limits>

// Both tests work through two views of one pawn: calls go out through the client's own copy, and
// the result is read from the owner component on the host. The spawn test sends three bad requests
// and watches the host's modifier count. The removal test first makes a modifier on the host,
// waits for it to replicate, then asks for its destruction through the client's copy.
HOSTILE_CLIENT_ROW(UMetaModifierOwnerComponent, Server_SpawnMetaModifier);
HOSTILE_CLIENT_ROW(UMetaModifierOwnerComponent, Server_SpawnMetaModifierOfClass);
HOSTILE_CLIENT_ROW(UMetaModifierBaseComponent, Server_DestroyComponent);

namespace
{
	class FHostileMetaModifierTest : public FHostileClientTest
	{
	protected:
		static void SetUpTestSuite()
		{
			// This static hides the base's, so googletest would not run the base's suite setup
			// without this call.
			FHostileClientTest::SetUpTestSuite();
			LoadItemDefinitions();
		}
	};
}

TEST_F(FHostileMetaModifierTest, ASpawnWithStateBytesNonFiniteParamsOrAnAbstractClassIsRefused)
{
	APlayerCharacter* Own = ClientPC()->GetPawn<APlayerCharacter>();
	UMetaModifierOwnerComponent* OwnerOnHost = ClientPawnOnServer()->GetMetaModifierOwner();
	// Counts on the host, so a modifier that appeared only on the client would not show here.
	const auto Held = [&] { return FString::FromInt(OwnerOnHost->GetMetaModifiers().Num()); };
	const TArray<uint8> Bytes = {1, 0, 0, 0, 9, 0, 0, 0};
	FMetaModifierSpawnParams NotFinite;
	NotFinite.SpawnActorTransform.SetTranslation(FVector(std::numeric_limits<float>::quiet_NaN(), 0.f, 0.f));
	// Each case has one flaw: the first has state bytes but default params, the second no bytes
	// but a NaN location. The lambdas capture locals by reference and must run before this test
	// returns.
	const FHostileCall Cases[] = {
		{TEXT("a defined modifier with saved state bytes"), TEXT("LogMetaModifierOwner"), "Server_SpawnMetaModifier dropped",
			[&] { Own->GetMetaModifierOwner()->Server_SpawnMetaModifier(TEXT("MM_ArenaFury"), Bytes, FMetaModifierSpawnParams()); }, Held},
		{TEXT("a defined modifier from a place that is no number"), TEXT("LogMetaModifierOwner"), "Server_SpawnMetaModifier dropped",
			[&] { Own->GetMetaModifierOwner()->Server_SpawnMetaModifier(TEXT("MM_ArenaFury"), TArray<uint8>(), NotFinite); }, Held},
		{TEXT("a modifier of the abstract base class"), TEXT("LogMetaModifierOwner"), "Server_SpawnMetaModifierOfClass dropped",
			[&] { Own->GetMetaModifierOwner()->Server_SpawnMetaModifierOfClass(UMetaModifierBaseComponent::StaticClass()); }, Held},
	};
	ExpectEachRefused(Cases);
}

TEST_F(FHostileMetaModifierTest, ARemovalOfItsOwnCurseIsRefused)
{
	UMetaModifierOwnerComponent* OwnerOnHost = ClientPawnOnServer()->GetMetaModifierOwner();
	UMetaModifierBaseComponent* Curse = OwnerOnHost->CreateMetaModifierComponent(UMetaModifierComponent::StaticClass());
	ASSERT_NE(Curse, nullptr);
	// The name given here is the key the client's lookup below waits for.
	Curse->InitializeData(TEXT("HostileTestCurse"), 1, FMetaModifierSpawnParams());
	Curse->Type = EMetaModifierType::Curse;
	Curse->RegisterComponent();
	APlayerCharacter* Own = ClientPC()->GetPawn<APlayerCharacter>();
	UMetaModifierBaseComponent* CurseOnClient = nullptr;
	// The removal is called on the client's own component, so the test cannot go on until that
	// copy exists; the poll leaves it in CurseOnClient.
	ASSERT_TRUE(StepUntil([&] {
		CurseOnClient = Own->GetMetaModifierOwner()->GetMetaModifier(TEXT("HostileTestCurse"));
		return CurseOnClient != nullptr;
	})) << "the host's modifier reaches the client";
	ExpectRefused({TEXT("the removal of its own curse"), TEXT("LogMetaModifierOwner"), "Server_DestroyComponent dropped",
		[&] { CurseOnClient->Server_DestroyComponent(false); },
		[&] { return FString::FromInt(OwnerOnHost->GetMetaModifiers().Num()); }});
}
