#pragma once

#include "CoreMinimal.h"
#include "Components/MeshComponent.h"
#include "Containers/RecordedCalls.h"
#include "ProceduralMeshComponent.generated.h"

class UBodySetup;
class UMaterialInterface;

// The tangent of a vertex; the bitangent is the normal crossed with it, negated when
// bFlipTangentY is set.
USTRUCT(BlueprintType)
struct PROCEDURALMESHCOMPONENT_API FProcMeshTangent
{
	GENERATED_BODY()

	FProcMeshTangent() = default;
	FProcMeshTangent(const FVector& InTangentX, bool bInFlipTangentY) : TangentX(InTangentX), bFlipTangentY(bInFlipTangentY) {}
	FProcMeshTangent(float X, float Y, float Z) : TangentX(X, Y, Z) {}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tangent")
	FVector TangentX = FVector(1.f, 0.f, 0.f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tangent")
	bool bFlipTangentY = false;
};

USTRUCT(BlueprintType)
struct PROCEDURALMESHCOMPONENT_API FProcMeshVertex
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vertex")
	FVector Position = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vertex")
	FVector Normal = FVector(0.f, 0.f, 1.f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vertex")
	FProcMeshTangent Tangent;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vertex")
	FColor Color = FColor(255, 255, 255, 255);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Vertex")
	FVector2D UV0 = FVector2D::ZeroVector;
};

// One section: its vertices, three indices per triangle, the box of its vertices and its switches.
USTRUCT()
struct PROCEDURALMESHCOMPONENT_API FProcMeshSection
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FProcMeshVertex> ProcVertexBuffer;

	UPROPERTY()
	TArray<int32> ProcIndexBuffer;

	UPROPERTY()
	FBox SectionLocalBox = FBox(ForceInit);

	UPROPERTY()
	bool bEnableCollision = false;

	UPROPERTY()
	bool bSectionVisible = true;

	void Reset()
	{
		ProcVertexBuffer.Empty();
		ProcIndexBuffer.Empty();
		SectionLocalBox = FBox(ForceInit);
		bEnableCollision = false;
		bSectionVisible = true;
	}
};

// What was asked of a procedural mesh, one entry per section call that changed something.
enum class EProcMeshCallKind : uint8
{
	Create,
	Update,
	Set,
	Clear,
	ClearAll,
	SetVisible,
};

struct PROCEDURALMESHCOMPONENT_API FProcMeshCall
{
	EProcMeshCallKind Kind = EProcMeshCallKind::Create;
	int32 SectionIndex = INDEX_NONE;
	// The section's vertex count after the call.
	int32 NumVertices = 0;
	// Create and Set: collision asked for; SetVisible: the new visibility.
	bool bFlag = false;
};

/*
 * A mesh the game builds at run time, in sections addressed by index: each section has its own
 * vertices (position, normal, tangent, colour, texture coordinate), triangles, local box and
 * material slot (the slot of the same index). Nothing is drawn: the sections and their switches
 * are recorded for the game to read back and copy, every change counts as a render state update
 * (game thread only), and the (bounded) script of section calls is kept for tests to read. The
 * component's bounds are its sections' boxes as they stand: the section calls keep them, and a
 * direct write through GetProcMeshSection keeps SectionLocalBox itself.
 *
 * Collision: with bUseComplexAsSimpleCollision the triangles would be the collision, and none is
 * made here; without it the collision is the boxes of its body setup (GetBodySetup), one compound
 * body of the world's collision scene that queries and overlaps meet like any other. Section
 * calls and UpdateCollision (game thread) refresh the body, in place while the number of boxes
 * stays.
 */
UCLASS(ClassGroup = (Rendering), meta = (BlueprintSpawnableComponent))
class PROCEDURALMESHCOMPONENT_API UProceduralMeshComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	UProceduralMeshComponent();
	explicit UProceduralMeshComponent(const FObjectInitializer& ObjectInitializer);

	// Sets section SectionIndex (sections below it that do not exist yet are made empty). The
	// normal, tangent, colour and texture arrays may be shorter than Vertices: the vertices past
	// their end keep the defaults (up, along X, white, zero). Triangles naming no vertex are left
	// out.
	UFUNCTION(BlueprintCallable, Category = "Components|ProceduralMesh")
	void CreateMeshSection(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<int32>& Triangles, const TArray<FVector>& Normals,
		const TArray<FVector2D>& UV0, const TArray<FColor>& VertexColors, const TArray<FProcMeshTangent>& Tangents, bool bCreateCollision);
	// The same with colours in linear space, quantised as they stand (no gamma curve).
	UFUNCTION(BlueprintCallable, Category = "Components|ProceduralMesh")
	void CreateMeshSection_LinearColor(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<int32>& Triangles, const TArray<FVector>& Normals,
		const TArray<FVector2D>& UV0, const TArray<FLinearColor>& VertexColors, const TArray<FProcMeshTangent>& Tangents, bool bCreateCollision);

	// Rewrites the vertices of an existing section, keeping its triangles. The vertex count must
	// be the section's; an array left empty keeps what the section has.
	UFUNCTION(BlueprintCallable, Category = "Components|ProceduralMesh")
	void UpdateMeshSection(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<FVector>& Normals, const TArray<FVector2D>& UV0,
		const TArray<FColor>& VertexColors, const TArray<FProcMeshTangent>& Tangents);
	UFUNCTION(BlueprintCallable, Category = "Components|ProceduralMesh")
	void UpdateMeshSection_LinearColor(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<FVector>& Normals, const TArray<FVector2D>& UV0,
		const TArray<FLinearColor>& VertexColors, const TArray<FProcMeshTangent>& Tangents);

	// Empties one section (its index stays), or removes every section.
	UFUNCTION(BlueprintCallable, Category = "Components|ProceduralMesh")
	void ClearMeshSection(int32 SectionIndex);
	UFUNCTION(BlueprintCallable, Category = "Components|ProceduralMesh")
	void ClearAllMeshSections();

	UFUNCTION(BlueprintCallable, Category = "Components|ProceduralMesh")
	void SetMeshSectionVisible(int32 SectionIndex, bool bNewVisibility);
	UFUNCTION(BlueprintCallable, Category = "Components|ProceduralMesh")
	bool IsMeshSectionVisible(int32 SectionIndex) const;

	UFUNCTION(BlueprintCallable, Category = "Components|ProceduralMesh")
	int32 GetNumSections() const { return ProcMeshSections.Num(); }
	// Null for an index with no section.
	FProcMeshSection* GetProcMeshSection(int32 SectionIndex);
	const FProcMeshSection* GetProcMeshSection(int32 SectionIndex) const;
	// Puts a whole section (as copied from another component) at SectionIndex.
	void SetProcMeshSection(int32 SectionIndex, const FProcMeshSection& Section);

	// The box of every section's vertices, in the component's space.
	FBox GetLocalBounds() const;
	virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;

	// The setup of the boxes; made on first use.
	virtual UBodySetup* GetBodySetup() override;
	// Takes the body setup's boxes (and bUseComplexAsSimpleCollision) into the collision body.
	void UpdateCollision();

	// The triangles serve as the collision shape themselves.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Procedural Mesh")
	bool bUseComplexAsSimpleCollision = true;

	// Collision would be cooked off the game thread (nothing is cooked here).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Procedural Mesh")
	bool bUseAsyncCooking = false;

	virtual int32 GetNumMaterials() const override;

	const TRecordedCalls<FProcMeshCall>& GetCalls() const { return Calls; }
	void ClearRecording() { Calls.Empty(); }

private:
	void Record(EProcMeshCallKind Kind, int32 SectionIndex, bool bFlag = false);
	FProcMeshSection& SectionAt(int32 SectionIndex);
	void WriteSection(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<int32>& Triangles, const TArray<FVector>& Normals,
		const TArray<FVector2D>& UV0, TFunctionRef<FColor(int32)> ColorAt, int32 NumColors, const TArray<FProcMeshTangent>& Tangents, bool bCreateCollision);
	void RewriteSection(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<FVector>& Normals, const TArray<FVector2D>& UV0,
		TFunctionRef<FColor(int32)> ColorAt, int32 NumColors, const TArray<FProcMeshTangent>& Tangents);

	UPROPERTY()
	TArray<FProcMeshSection> ProcMeshSections;

	UPROPERTY(Instanced)
	UBodySetup* ProcMeshBodySetup = nullptr;

	TRecordedCalls<FProcMeshCall> Calls{4096};
};
