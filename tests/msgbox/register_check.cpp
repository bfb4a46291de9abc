#include "register_check.h"

#include <cstddef>

#if defined(__i386__)
static_assert(offsetof(RegisterReport, result) == 28, "the thunk writes the report by offset");

// Kept out of the registers under test: where the report goes and what to restore.
extern "C" {
RegisterReport* g_registerReport;
std::uint32_t g_espBefore;
std::uint32_t g_framePointer;
}

// The thunk. After the call it trusts neither the callee-saved registers nor ESP: the
// report pointer and the frame come back from memory, and ESP from the frame.
asm(R"(
    .text
    .globl _call_with_register_check
_call_with_register_check:
    pushl %ebp
    movl  %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl  16(%ebp), %eax
    movl  %eax, _g_registerReport
    movl  $16, %ecx
1:  pushl $0x5AFEC0DE
    loop  1b
    movl  %esp, _g_espBefore
    movl  %ebp, _g_framePointer
    pushl 12(%ebp)
    movl  8(%ebp), %eax
    movl  $0xB0B0B0B0, %ebx
    movl  $0x51515151, %esi
    movl  $0xD1D1D1D1, %edi
    movl  $0xEBEBEBEB, %ebp
    call  *%eax
    addl  $4, %esp
    movl  %eax, %ecx
    movl  _g_registerReport, %eax
    movl  %ebx, 0(%eax)
    movl  %esi, 4(%eax)
    movl  %edi, 8(%eax)
    movl  %ebp, 12(%eax)
    movl  %esp, 16(%eax)
    movl  _g_espBefore, %edx
    movl  %edx, 20(%eax)
    movl  %ecx, 28(%eax)
    movl  _g_framePointer, %ebp
    xorl  %edx, %edx
    leal  -76(%ebp), %esi
    movl  $16, %edi
2:  cmpl  $0x5AFEC0DE, (%esi)
    je    3f
    incl  %edx
3:  addl  $4, %esi
    decl  %edi
    jnz   2b
    movl  %edx, 24(%eax)
    leal  -12(%ebp), %esp
    popl  %edi
    popl  %esi
    popl  %ebx
    popl  %ebp
    ret
)");
#endif
