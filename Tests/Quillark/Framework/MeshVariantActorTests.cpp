// The mesh variant actor: a variant actor whose one static mesh, named as content binds to it,
// stays put under the actor's root.
#include "Components/StaticMeshComponent.h"
#include "CorvainMeshVariantActor.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

TEST(MeshVariantActorTest, ItsStaticMeshIsAStaticSubobjectUnderTheRoot)
{
	ProcessNewlyLoadedUObjects();
	const ACorvainMeshVariantActor* Actor = GetDefault<ACorvainMeshVariantActor>();
	ASSERT_TRUE(Actor->IsA<AVariantActor>());
	const UStaticMeshComponent* Mesh = Actor->StaticMeshComponent;
	ASSERT_NE(Mesh, nullptr);
	EXPECT_EQ(Mesh->GetFName(), FName(TEXT("StaticMesh")));
	EXPECT_EQ(Mesh->Mobility, EComponentMobility::Static);
	ASSERT_NE(Actor->GetRootComponent(), nullptr);
	EXPECT_NE(Actor->GetRootComponent(), Mesh);
	EXPECT_EQ(Mesh->GetAttachParent(), Actor->GetRootComponent());

	const FProperty* Property = ACorvainMeshVariantActor::StaticClass()->FindPropertyByName(TEXT("StaticMeshComponent"));
	ASSERT_NE(Property, nullptr);
	EXPECT_TRUE(Property->HasAllPropertyFlags(CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly));
}
