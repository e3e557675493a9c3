// Builds at the low shader level only.
#ifdef HIGH
#error this stage is built at the high level
#endif

void main()
{
    gl_FragColor = vec4(1.0);
}
